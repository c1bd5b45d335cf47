// A part of a menu's screen that the pointer can be over: there while its menu shows, and, when
// asked, only while an item is held, so that otherwise the scene behind it takes the pointer.

#include "framework/menus/menu_area.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/pointer_input.h"
#include "framework/actions/hotspot.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/menus/menu.h"
#include "framework/menus/player_menus.h"
#include "framework_fixture.h"

namespace tide::framework {
namespace {

using testing::FrameworkTest;

// What hears the pointer over the area (a CloseInventoryOnItemHover, in a game).
struct Listener : engine::Component, engine::PointerReceiver {};

TEST_F(FrameworkTest, AMenuAreaIsThereWhileItsMenuShowsAndWhenAskedWhileAnItemIsHeld) {
  Menu& inventoryMenu = services().playerMenus().AddMenu("Inventory");
  auto& inventory = services().runtimeInventory();
  inventory.Add(7);
  auto& edge = world.CreateObject("Edge");
  edge.Add<Listener>();
  MenuArea& area = edge.Add<MenuArea>();
  area.position = {10, 20};
  area.size = {100, 30};
  // Behind it, a hotspot of the scene.
  auto& door = world.CreateObject("Door");
  door.Add<Hotspot>();
  engine::DrawItem behind;
  behind.rect = engine::Rect{0, 0, 200, 200};
  behind.object = engine::Handle<engine::SceneObject>(door);

  const struct {
    const char* menu;  // "" for none
    bool shows;
    bool whileHeld;
    bool held;
    bool there;
  } cases[] = {
      {"", false, false, false, true},
      {"Inventory", true, false, false, true},
      {"Inventory", false, false, false, false},
      {"Inventory", true, true, false, false},
      {"Inventory", true, true, true, true},
      {"Inventory", false, true, true, false},
      {"Pause", true, false, false, false},  // no such menu
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.menu << " shows " << c.shows << " whileHeld " << c.whileHeld << " held "
                                      << c.held);
    area.menuName = c.menu;
    inventoryMenu.isVisible = c.shows;
    area.whileItemHeld = c.whileHeld;
    inventory.SelectItemByID(c.held ? 7 : -1);
    EXPECT_EQ(area.present(), c.there);
    engine::DrawList list;
    list.items.push_back(behind);
    area.AddDrawItems(engine::DrawView{}, list.items);
    ASSERT_EQ(list.items.size(), c.there ? 2u : 1u);
    // Where it is, it is what the pointer is over, drawing nothing; elsewhere, the scene.
    EXPECT_EQ(list.ObjectAt({50, 30}), c.there ? &edge : &door);
    EXPECT_EQ(list.ObjectAt({50, 80}), &door);
    if (c.there) {
      EXPECT_TRUE(list.items[1].regionOnly);
    }
  }
}

}  // namespace
}  // namespace tide::framework
