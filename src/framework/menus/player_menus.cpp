/*
 * Looks menus up by title, then elements within them, and lets a click through only if its menu
 * can be found. Before the menus are built, lookups return nullptr and clicks are dropped.
 */
#include "framework/menus/player_menus.h"

namespace tide::framework {

Menu* PlayerMenus::GetMenuWithName(std::string_view menuName, bool* failed) const {
  // Written on success too, so nullptr with failed false means the menu does not exist.
  if (failed) *failed = !menusBuilt;
  if (!menusBuilt) return nullptr;
  for (const auto& menu : menus)
    if (menu->title == menuName) return menu.get();
  return nullptr;
}

MenuElement* PlayerMenus::GetElementWithName(std::string_view menuName, std::string_view elementName,
                                             bool* failed) const {
  Menu* menu = GetMenuWithName(menuName, failed);
  return menu ? menu->GetElementWithName(elementName) : nullptr;
}

void PlayerMenus::SimulateClick(std::string_view menuName, MenuElement& element, int slot, ClickKind kind) {
  // A click counts only on an element of a menu that is there.
  if (!GetMenuWithName(menuName)) return;
  element.ProcessClick(slot, kind);
}

}  // namespace tide::framework
