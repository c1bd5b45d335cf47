#include "framework/input/hover.h"

#include <cctype>

#include "engine/world.h"
#include "framework/actions/hotspot.h"
#include "framework/input/clickable.h"
#include "framework/inventory/inventory_bar.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

namespace {

bool Upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool Lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string InWords(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_' || c == '-' || c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    const char before = i ? name[i - 1] : ' ';
    const char after = i + 1 < name.size() ? name[i + 1] : ' ';
    // A new word at a capital after a small letter or a digit, at the last capital of a run
    // followed by a small letter ("HTTPPage" is "HTTP page"), and at a digit after a letter.
    const bool starts = i > 0 && ((Upper(c) && (Lower(before) || Digit(before) || (Upper(before) && Lower(after)))) ||
                                  (Digit(c) && !Digit(before)));
    if (starts && !out.empty() && out.back() != ' ') out += ' ';
    // Later words are lower case unless they are all capitals (an acronym).
    const bool acronym = Upper(c) && (Upper(after) || (Upper(before) && !Lower(after)));
    out += out.empty() || acronym || !Upper(c) ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string LabelOf(const engine::SceneObject& object) {
  if (const auto* hotspot = object.Find<Hotspot>(); hotspot && !hotspot->label.empty()) return hotspot->label;
  return InWords(object.name());
}

Hover HoverAt(engine::World& world, const engine::DrawList& list, const engine::Vector2& at) {
  Hover hover;
  engine::SceneObject* object = list.ObjectAt(at, TakesClicks);
  if (!object) return hover;
  hover.object = engine::Handle<engine::SceneObject>(*object);
  hover.usable = true;
  // The inventory bar names the item under the pointer.
  if (const auto* bar = object->Find<InventoryBar>()) {
    hover.label = bar->LabelAt(at);
    hover.usable = !hover.label.empty();  // between slots nothing is used
    return hover;
  }
  hover.label = LabelOf(*object);
  PersistentServices* services = PersistentServices::Find(world);
  if (!services || !object->Find<Hotspot>()) return hover;
  const RuntimeInventory& inventory = services->runtimeInventory();
  if (inventory.selectedItemID() < 0 || inventory.selectItemMode() != SelectItemMode::Use) return hover;
  hover.label = "Use " + ItemLabel(world, inventory.selectedItemID()) + " on " + hover.label;
  return hover;
}

}  // namespace tide::framework
