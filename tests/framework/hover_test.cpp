// What the player is told the pointer is over: the object a click would use and its name.

#include "framework/input/hover.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "framework/actions/hotspot.h"
#include "framework/inventory/inventory_bar.h"
#include "framework/inventory/runtime_inventory.h"
#include "inventory_fixture.h"

namespace tide::framework {
namespace {

using testing::InventoryTest;

TEST(HoverLabel, AnObjectsNameIsPutInWords) {
  const struct {
    const char* name;
    const char* words;
  } cases[] = {
      {"ExitDoor", "Exit door"},
      {"LighthouseDoor", "Lighthouse door"},
      {"OptionButton3", "Option button 3"},
      {"HTTPPage", "HTTP page"},
      {"Bell", "Bell"},
      {"bell", "bell"},
      {"cellar_hatch", "cellar hatch"},
      {"Store-Page", "Store page"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(InWords(c.name), c.words) << c.name;
}

// Two usable objects and a picture, side by side and overlapping, as a frame's draw list has them.
struct HoverTest : InventoryTest {
  engine::DrawList list;
  engine::SceneObject& bell = world.CreateObject("HarbourBell");
  engine::SceneObject& door = world.CreateObject("ExitDoor");
  engine::SceneObject& picture = world.CreateObject("Poster");
  HoverTest() {
    bell.Add<Hotspot>();
    door.Add<Hotspot>().label = "The old door";
    picture.Add<engine::SpriteRenderer>();
    Item(picture, {0, 0, 100, 100});
    Item(bell, {10, 10, 40, 40});
    Item(door, {40, 10, 40, 40});  // in front of the bell where they overlap
  }
  void Item(engine::SceneObject& object, engine::Rect rect) {
    engine::DrawItem item;
    item.rect = rect;
    item.object = engine::Handle<engine::SceneObject>(object);
    list.items.push_back(item);
  }
};

TEST_F(HoverTest, TheLabelNamesWhatAClickThereWouldUse) {
  const struct {
    engine::Vector2 at;
    const char* label;
    bool usable;
  } cases[] = {
      {{20, 20}, "Harbour bell", true},  // no label of its own: its name in words
      {{45, 20}, "The old door", true},  // the door is in front
      {{60, 20}, "The old door", true},
      {{5, 90}, "", false},    // over the poster, which takes no click
      {{300, 300}, "", false}, // over nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    const Hover hover = HoverAt(world, list, c.at);
    EXPECT_EQ(hover.label, c.label);
    EXPECT_EQ(hover.usable, c.usable);
    EXPECT_EQ(hover.object.get() != nullptr, c.usable);
  }
}

TEST_F(HoverTest, WithAnItemSelectedAHotspotsLabelSaysTheItemIsUsedOnIt) {
  auto& inventory = services().runtimeInventory();
  inventory.Add(kParrot);
  inventory.SelectItemByID(kParrot);
  EXPECT_EQ(HoverAt(world, list, {20, 20}).label, "Use Parrot on Harbour bell");
  EXPECT_EQ(HoverAt(world, list, {60, 20}).label, "Use Parrot on The old door");
  // An item to give, not to use, says nothing of using it.
  inventory.SelectItemByID(kParrot, SelectItemMode::Give);
  EXPECT_EQ(HoverAt(world, list, {20, 20}).label, "Harbour bell");
  inventory.SetNull();
  EXPECT_EQ(HoverAt(world, list, {20, 20}).label, "Harbour bell");
}

TEST_F(HoverTest, OverTheInventoryBarTheLabelIsTheItemUnderThePointer) {
  auto& inventory = services().runtimeInventory();
  inventory.Add(kOar);
  inventory.Add(kParrot);
  InventoryBar& bar = InventoryBar::Get(world);
  engine::DrawList withBar;
  bar.AddDrawItems(engine::DrawView{}, withBar.items);
  const auto slots = bar.Slots();
  ASSERT_EQ(slots.size(), 2u);
  auto centre = [](const engine::Rect& r) { return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2}; };
  EXPECT_EQ(HoverAt(world, withBar, centre(slots[0].rect)).label, "Oar");
  const Hover second = HoverAt(world, withBar, centre(slots[1].rect));
  EXPECT_EQ(second.label, "Parrot");
  EXPECT_TRUE(second.usable);
  // Between the slots the strip is the bar's, naming nothing.
  const Hover between = HoverAt(world, withBar, {slots[0].rect.x + slots[0].rect.width + 2, centre(slots[0].rect).y});
  EXPECT_EQ(between.label, "");
  EXPECT_FALSE(between.usable);
  EXPECT_EQ(between.object.get(), &bar.sceneObject());
}

}  // namespace
}  // namespace tide::framework
