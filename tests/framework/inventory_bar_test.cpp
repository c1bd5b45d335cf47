// The inventory bar: what it draws of the items carried, what a press on it does, and an item
// used on a hotspot.

#include "framework/inventory/inventory_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/hotspot.h"
#include "framework/characters/subtitles.h"
#include "framework/debug_log.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/menus/menu.h"
#include "framework/menus/menu_state_step.h"
#include "framework/menus/player_menus.h"
#include "inventory_fixture.h"

namespace tide::framework {
namespace {

using testing::InventoryTest;

struct InventoryBarTest : InventoryTest {
  InventoryBar& bar = InventoryBar::Get(world);
  RuntimeInventory& inventory = services().runtimeInventory();

  std::vector<engine::DrawItem> Drawn() const {
    std::vector<engine::DrawItem> items;
    bar.AddDrawItems(engine::DrawView{}, items);
    return items;
  }
  // A press where the player sees a point of the bar.
  void PressAt(engine::Vector2 at) {
    engine::PointerEvent event{at};
    bar.PointerPressed(event);
  }
  static engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
};

TEST_F(InventoryBarTest, ASlotForEachItemCarriedLeftToRightInTheOrderTaken) {
  EXPECT_TRUE(bar.Slots().empty());
  EXPECT_TRUE(Drawn().empty());  // nothing carried: nothing drawn, not even the tab
  inventory.Add(kParrot);
  inventory.Add(kOar, 2);
  inventory.Add(kParrot);  // more of one item is still one slot
  const auto slots = bar.Slots();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].itemID, kParrot);
  EXPECT_EQ(slots[1].itemID, kOar);
  const float first = InventoryBar::kMargin + InventoryBar::kPadding;
  EXPECT_EQ(slots[0].rect, (engine::Rect{first, first, InventoryBar::kSlotSize, InventoryBar::kSlotSize}));
  EXPECT_EQ(slots[1].rect.x, first + InventoryBar::kSlotSize + InventoryBar::kGap);
  // The strip holds both slots with its padding round them.
  const engine::Rect strip = bar.Strip();
  EXPECT_EQ(strip.x, InventoryBar::kMargin);
  EXPECT_EQ(strip.x + strip.width, slots[1].rect.x + slots[1].rect.width + InventoryBar::kPadding);
  // Drawn in front of the scene, the strip carrying the bar's object for the pointer.
  const auto items = Drawn();
  ASSERT_FALSE(items.empty());
  for (const auto& item : items) EXPECT_EQ(item.layer, InventoryBar::kLayer);
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const engine::DrawItem& item) {
    return item.rect == strip && item.object.get() == &bar.sceneObject();
  }));
  inventory.Remove(kParrot, 2);
  ASSERT_EQ(bar.Slots().size(), 1u);
  EXPECT_EQ(bar.Slots()[0].itemID, kOar);
}

TEST_F(InventoryBarTest, AnItemsIconIsDrawnInItsSlot) {
  auto icon = std::make_shared<engine::Texture2D>();
  world.resources().Add("ParrotIcon", icon);
  auto references = References::Find(world);
  std::dynamic_pointer_cast<InventoryManager>(references->slot(ManagerKind::Inventory))->items[0].icon = "ParrotIcon";
  inventory.Add(kOar);
  inventory.Add(kParrot);
  int drawn = 0;
  for (const auto& item : Drawn())
    if (item.texture == icon.get()) {
      ++drawn;
      const engine::Rect slot = bar.Slots()[1].rect;
      EXPECT_GT(item.rect.x, slot.x);
      EXPECT_LT(item.rect.x + item.rect.width, slot.x + slot.width);
    }
  EXPECT_EQ(drawn, 1);  // the oar has no icon: a plain slot
}

TEST_F(InventoryBarTest, APressOnASlotSelectsItsItemAndAgainPutsItBack) {
  inventory.Add(kParrot);
  inventory.Add(kOar);
  const auto slots = bar.Slots();
  PressAt(Centre(slots[1].rect));
  EXPECT_EQ(inventory.selectedItemID(), kOar);
  EXPECT_EQ(inventory.selectItemMode(), SelectItemMode::Use);
  PressAt(Centre(slots[0].rect));
  EXPECT_EQ(inventory.selectedItemID(), kParrot);
  // The selected slot has a frame round it, and the item goes with the pointer.
  world.pointer().MoveTo({500, 300});
  int framed = 0, withPointer = 0;
  for (const auto& item : Drawn()) {
    const bool bigger = item.rect.x < slots[0].rect.x &&
                        item.rect.x + item.rect.width > slots[0].rect.x + slots[0].rect.width;
    if (bigger && !item.object) ++framed;  // the strip is bigger too, and carries the bar
    if (item.rect.x > 500 && item.rect.y > 300) ++withPointer;
  }
  EXPECT_EQ(framed, 1);
  EXPECT_EQ(withPointer, 1);
  PressAt(Centre(slots[0].rect));
  EXPECT_EQ(inventory.selectedItemID(), -1);
  // Between the slots, nothing changes.
  PressAt({slots[0].rect.x + slots[0].rect.width + InventoryBar::kGap / 2, Centre(slots[0].rect).y});
  EXPECT_EQ(inventory.selectedItemID(), -1);
  EXPECT_TRUE(log->Contains(DebugLog::Line("The Parrot is selected to use")));
  EXPECT_TRUE(log->Contains(DebugLog::Line("The Parrot is put back")));
}

// The keyboard's focus presses the bar as a whole, where the pointer is not: each such press
// takes the next item, and after the last puts it back.
TEST_F(InventoryBarTest, APressOnTheBarFromElsewhereTakesTheItemsInTurn) {
  PressAt({600, 400});  // nothing carried: nothing to take
  EXPECT_EQ(inventory.selectedItemID(), -1);
  inventory.Add(kParrot);
  inventory.Add(kOar);
  const int expected[] = {kParrot, kOar, -1, kParrot};
  for (int item : expected) {
    PressAt({600, 400});
    EXPECT_EQ(inventory.selectedItemID(), item);
  }
}

TEST_F(InventoryBarTest, TheBarIsTheInventoryMenuAMenuStepClosesAndItsTabOpens) {
  inventory.Add(kParrot);
  Menu* menu = services().playerMenus().GetMenuWithName(InventoryBar::kMenuName);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(bar.isOpen());
  auto asset = std::make_shared<ActionListAsset>();
  auto& close = asset->AddStep<MenuStateStep>();
  close.menuName = "Inventory";
  close.change = MenuStateStep::Change::TurnOff;
  services().runner().Run(asset);
  Step();
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_FALSE(bar.isOpen());
  // Closed, only the tab is drawn, and no slot can be pressed.
  const auto items = Drawn();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].rect, InventoryBar::Tab());
  EXPECT_EQ(bar.ItemAt(Centre(bar.Slots()[0].rect)), -1);
  EXPECT_EQ(bar.LabelAt(Centre(InventoryBar::Tab())), "Inventory");
  PressAt(Centre(InventoryBar::Tab()));
  EXPECT_TRUE(bar.isOpen());
  EXPECT_EQ(inventory.selectedItemID(), -1);  // opened, nothing taken yet
}

TEST_F(InventoryBarTest, AMenuStepNamingNoMenuSaysSo) {
  auto asset = std::make_shared<ActionListAsset>();
  asset->AddStep<MenuStateStep>().menuName = "Pause";
  services().runner().Run(asset);
  Step();
  EXPECT_TRUE(log->Contains(DebugLog::Line("There is no menu 'Pause' to turn on")));
}

// Counts the runs of the list it is in.
struct Counting : ActionStep {
  int* runs;
  explicit Counting(int* r) : runs(r) {}
  float Run() override {
    ++*runs;
    return 0;
  }
};

struct ItemUseTest : InventoryBarTest {
  engine::SceneObject& bell = world.CreateObject("Bell");
  Hotspot& hotspot = bell.Add<Hotspot>();
  int ownRuns = 0, parrotRuns = 0, oarRuns = 0;
  ItemUseTest() {
    auto& own = bell.Add<ActionList>();
    own.AddStep<Counting>(&ownRuns);
    hotspot.useList = engine::Handle<ActionList>(own);
    // The parrot has a list of the scene, the oar an asset.
    auto& withParrot = world.CreateObject("BellWithParrot").Add<ActionList>();
    withParrot.AddStep<Counting>(&parrotRuns);
    auto withOar = std::make_shared<ActionListAsset>();
    withOar->AddStep<Counting>(&oarRuns);
    hotspot.itemUses = {Hotspot::ItemUse{kParrot, engine::Handle<ActionList>(withParrot), nullptr},
                        Hotspot::ItemUse{kOar, {}, withOar}};
    inventory.Add(kParrot);
    inventory.Add(kOar);
    inventory.Add(kEye);
  }
  static constexpr int kEye = 15;  // carried, but the bell has no use for it
  void PressBell() {
    world.pointer().PointAt(&bell);
    world.pointer().Press();
    world.pointer().Release();
    Step(3);
  }
};

TEST_F(ItemUseTest, AHotspotPressedWithAnItemRunsTheListItHasForItOrSaysItCannot) {
  const struct {
    int item;  // -1: none selected
    int own, parrot, oar;
    bool cannot;
  } cases[] = {
      {-1, 1, 0, 0, false},
      {kParrot, 0, 1, 0, false},
      {kOar, 0, 0, 1, false},
      {kEye, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    ownRuns = parrotRuns = oarRuns = 0;
    Subtitles::Get(world).Skip();
    inventory.SelectItemByID(c.item);
    PressBell();
    EXPECT_EQ(ownRuns, c.own);
    EXPECT_EQ(parrotRuns, c.parrot);
    EXPECT_EQ(oarRuns, c.oar);
    const auto& lines = Subtitles::Get(world).lines();
    EXPECT_EQ(!lines.empty(), c.cannot);
    if (c.cannot) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, "I can't use the item 15 on the bell.");
    }
    // Used or not, the item is put back.
    EXPECT_EQ(inventory.selectedItemID(), -1);
  }
  // Said as a sentence says it, with the hotspot's own label: an acronym keeps its capitals.
  hotspot.label = "TV set";
  Subtitles::Get(world).Skip();
  inventory.SelectItemByID(kEye);
  PressBell();
  ASSERT_EQ(Subtitles::Get(world).lines().size(), 1u);
  EXPECT_EQ(Subtitles::Get(world).lines()[0].text, "I can't use the item 15 on the TV set.");
}

}  // namespace
}  // namespace tide::framework
