/*
 * Looks a menu up by name among the player's menus, sets its visibility flag and logs what was
 * done, all in one Run call.
 */
#include "framework/menus/menu_state_step.h"

#include <fmt/format.h>

#include "framework/debug_log.h"
#include "framework/menus/menu.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

MenuStateStep::MenuStateStep() {
  isDisplayed = true;
  title = "Change state";
  description = "Turns a menu on or off.";
}

float MenuStateStep::Run() {
  const bool on = change == Change::TurnOn;
  Menu* menu = PersistentServices::Get(world()).playerMenus().GetMenuWithName(menuName);
  // An unknown name changes no menu: it is logged as a warning and returns 0 too.
  if (!menu) {
    DebugLog::Warning(world(), fmt::format("There is no menu '{}' to turn {}", menuName, on ? "on" : "off"));
    return 0;
  }
  menu->isVisible = on;
  DebugLog::Info(world(), fmt::format("The menu '{}' is turned {}", menuName, on ? "on" : "off"));
  return 0;
}

}  // namespace tide::framework
