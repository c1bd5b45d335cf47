/*
 * Checks the numbers and names that parts of a game's content use against sets of what is
 * declared, and records a miss as a fault at the part's JSON pointer instead of stopping. A
 * ContentCheck is a small value: Within and InList return changed copies, so a caller walks down a
 * document by handing on narrower ones. The copies share the type table, the declared content and
 * the fault list through plain pointers, and these must outlive them.
 */
#include "engine/content/content_check.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/field_json.h"
#include "engine/content/types.h"

namespace tide::engine {

ContentCheck::ContentCheck(const Types& types, const DeclaredContent& declared, Faults& faults, std::string file,
                           std::string pointer)
    : types_(&types), declared_(&declared), faults_(&faults), file_(std::move(file)), pointer_(std::move(pointer)) {}

void ContentCheck::Fault(std::string_view field, std::string_view message) const {
  // Splits a key path so that each key is escaped by itself: with the part at /steps/2,
  // "endAction/skipTo" gives /steps/2/endAction/skipTo. An empty field puts the fault on the part
  // itself.
  std::string at = pointer_;
  while (!field.empty()) {
    const size_t slash = field.find('/');
    at = PointerTo(at, field.substr(0, slash));
    field = slash == std::string_view::npos ? std::string_view() : field.substr(slash + 1);
  }
  faults_->Add(file_, at, message);
}

ContentCheck ContentCheck::Within(std::string_view key) const {
  ContentCheck inner = *this;
  inner.pointer_ = PointerTo(pointer_, key);
  return inner;
}

ContentCheck ContentCheck::Within(size_t index) const {
  ContentCheck inner = *this;
  inner.pointer_ = PointerTo(pointer_, index);
  return inner;
}

ContentCheck ContentCheck::InList(size_t steps, std::vector<int> parameterIds) const {
  // The place stays the same and only the list changes; a list nested in another replaces its step
  // count and parameters.
  ContentCheck inner = *this;
  inner.inList_ = true;
  inner.steps_ = steps;
  inner.parameterIds_ = std::move(parameterIds);
  return inner;
}

void ContentCheck::Item(const void* item, const std::type_info& type) const {
  // A type that is not registered, or has no check, passes without a fault.
  const TypeInfo* info = types_->Of(type);
  if (info && info->check) info->check(item, const_cast<ContentCheck&>(*this));
}

void ContentCheck::Parameter(std::string_view field, int id) const {
  // The parameters are known only inside a list, so outside one any ID passes.
  if (id < 0 || !inList_) return;
  if (std::find(parameterIds_.begin(), parameterIds_.end(), id) == parameterIds_.end())
    Fault(field, fmt::format("no parameter with the ID {} in its action list", id));
}

void ContentCheck::SceneNumber(std::string_view field, int number) const {
  if (!declared_->sceneNumbers.count(number))
    Fault(field, fmt::format("no scene with the build number {} in the index", number));
}

void ContentCheck::SceneName(std::string_view field, std::string_view name) const {
  if (!declared_->sceneNames.count(name)) Fault(field, fmt::format("no scene named \"{}\" in the index", name));
}

void ContentCheck::GlobalVariable(std::string_view field, int id) const {
  if (!declared_->globalVariables.count(id)) Fault(field, fmt::format("no global variable with the ID {}", id));
}

void ContentCheck::LocalVariable(std::string_view field, int id) const {
  if (declared_->inScene && !declared_->localVariables.count(id))
    Fault(field, fmt::format("no local variable with the ID {} in the scene", id));
}

void ContentCheck::InventoryItem(std::string_view field, int id) const {
  if (!declared_->inventoryItems.count(id)) Fault(field, fmt::format("no inventory item with the ID {}", id));
}

void ContentCheck::Menu(std::string_view field, std::string_view title) const {
  if (!declared_->menus.count(title)) Fault(field, fmt::format("no menu named \"{}\"", title));
}

void ContentCheck::MenuElement(std::string_view field, std::string_view menu, std::string_view element) const {
  // A menu that is not declared gives no fault here, as Menu is the check for that; a caller using
  // both gets one fault for a wrong title and not two.
  auto it = declared_->menus.find(menu);
  if (it != declared_->menus.end() && !it->second.count(element))
    Fault(field, fmt::format("the menu \"{}\" has no element named \"{}\"", menu, element));
}

void ContentCheck::StepIndex(std::string_view field, int index) const {
  if (!inList_) return;
  if (index < 0 || static_cast<size_t>(index) >= steps_)
    Fault(field, fmt::format("no step {} in the list (its steps are 0 to {})", index, steps_ - 1));
}

}  // namespace tide::engine
