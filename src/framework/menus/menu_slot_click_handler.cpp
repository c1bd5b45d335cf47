/*
 * Resolves the menu and element names afresh at each secondary click, so no element pointer is
 * kept between clicks and a name that finds nothing is ignored.
 */
#include "framework/menus/menu_slot_click_handler.h"

#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

void MenuSlotClickHandler::Click(const engine::PointerEvent& event) {
  if (event.button != engine::PointerButton::Secondary) return;
  auto& menus = PersistentServices::Get(world()).playerMenus();
  if (MenuElement* element = menus.GetElementWithName(menuName, elementName))
    menus.SimulateClick(menuName, *element, slot, ClickKind::Secondary);
}

}  // namespace tide::framework
