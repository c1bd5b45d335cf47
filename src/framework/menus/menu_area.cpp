/*
 * Offers the pointer an undrawn box through the draw list, asking present() each time whether the
 * menu's visibility and the selected item allow it.
 */
#include "framework/menus/menu_area.h"

#include "engine/world.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/menus/menu.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

bool MenuArea::present() const {
  if (size.x <= 0 || size.y <= 0) return false;
  PersistentServices* services = PersistentServices::Find(world());
  if (!menuName.empty()) {
    // Without persistent services a named menu counts as hidden; an area with neither a menu name
    // nor whileItemHeld does not need them and stays present.
    const Menu* menu = services ? services->playerMenus().GetMenuWithName(menuName) : nullptr;
    if (!menu || !menu->IsVisible()) return false;
  }
  return !whileItemHeld || (services && services->runtimeInventory().selectedItemID() >= 0);
}

void MenuArea::AddDrawItems(const engine::DrawView&, std::vector<engine::DrawItem>& items) const {
  if (!present()) return;
  engine::DrawItem item;
  item.rect = engine::Rect{position.x, position.y, size.x, size.y};
  item.regionOnly = true;
  // In front of the scene, as menus are.
  item.layer = 1 << 20;
  item.object = engine::Handle<engine::SceneObject>(sceneObject());
  items.push_back(item);
}

}  // namespace tide::framework
