#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "framework/menus/menu.h"

namespace tide::framework {

// The framework's menus during play.
class PlayerMenus : public engine::Component {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  // While set, the game cannot be saved.
  bool lockSave = false;

  std::vector<std::unique_ptr<Menu>> menus;
  // Until the menus have been built from the menu manager, a lookup fails with an error.
  bool menusBuilt = true;

  Menu& AddMenu(std::string title) {
    menus.push_back(std::make_unique<Menu>(std::move(title)));
    return *menus.back();
  }

  // nullptr when there is no such menu or element; `failed`, when given, is set when the
  // lookup could not be made at all.
  Menu* GetMenuWithName(std::string_view menuName, bool* failed = nullptr) const;
  MenuElement* GetElementWithName(std::string_view menuName, std::string_view elementName,
                                  bool* failed = nullptr) const;

  // Clicks an element of a named menu at a slot, as the player would.
  void SimulateClick(std::string_view menuName, MenuElement& element, int slot, ClickKind kind = ClickKind::Primary);
};

}  // namespace tide::framework
