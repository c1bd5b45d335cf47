#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace tide::framework {

// How a menu element was clicked: with the primary button, or the secondary one (which, on an
// inventory slot, examines the item there).
enum class ClickKind { Primary, Secondary };

// One element of a menu: a button, a label, a list of slots. Elements with several slots (lists,
// inventory boxes) have a label per slot; every label has a text per language.
class MenuElement : public engine::NamedObject {
 public:
  explicit MenuElement(std::string title) : title(std::move(title)) {}
  virtual ~MenuElement() = default;

  std::string title;
  bool isVisible = true;
  bool isClickable = true;
  // What a click does, at a slot; the element keeps a count of clicks whatever it does.
  std::function<void(int slot, ClickKind kind)> onClick;

  // The label of a slot in a language; falls back to the original language (0), then to "".
  const std::string& GetLabel(int slot, int languageNumber) const;
  void SetLabel(int slot, int languageNumber, std::string text);
  // How many languages its labels have texts for (the original counts), 0 without labels.
  int languageCount() const;

  void ProcessClick(int slot, ClickKind kind);
  int clicks() const { return clicks_; }
  int lastClickSlot() const { return lastSlot_; }
  ClickKind lastClickKind() const { return lastKind_; }

 private:
  std::vector<std::vector<std::string>> labels_;  // [slot][language]
  int clicks_ = 0;
  int lastSlot_ = -1;
  ClickKind lastKind_ = ClickKind::Primary;
};

}  // namespace tide::framework
