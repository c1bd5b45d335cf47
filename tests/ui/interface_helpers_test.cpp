// The icon-size controller, the rich-text mirror and closing the inventory on hover.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/interface/interface_text.h"
#include "engine/interface/rich_text_label.h"
#include "framework/actions/action_list_asset.h"
#include "framework/inventory/inventory_bar.h"
#include "framework/menus/menu_state_step.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"
#include "publisher/publisher_fixture.h"
#include "ui/close_inventory_on_item_hover.h"
#include "ui/orvana_icon_controller.h"
#include "ui/rich_text_mirror.h"

namespace tide {
namespace {

// IconLines filters the log the base fixture captures by the call's name, so other messages
// written along the way cannot upset an exact comparison. The order of the lines is kept.
struct IconControllerTest : testing::PublisherTest {
  std::vector<std::string> IconLines() const {
    std::vector<std::string> lines;
    for (const auto& m : log->Messages())
      if (m.find("SetIconSize") != std::string::npos) lines.push_back(m);
    return lines;
  }
};

// Adding the controller to a live object already sends Large. The first disable then sends Small,
// the repeated one nothing, and enabling sends Large again. Switching the object off and on adds
// Small and Large, which makes five lines from six actions.
TEST_F(IconControllerTest, LargeWhileEnabledAndSmallWhileNotOncePerChange) {
  auto& object = world.CreateObject("PublisherIcon");
  auto& controller = object.Add<OrvanaIconController>();
  controller.enabled(false);
  controller.enabled(false);  // no change: nothing sent
  controller.enabled(true);
  // The component's own flag stays true here; losing its object counts as being disabled all the
  // same.
  object.SwitchOn(false);
  object.SwitchOn(true);
  const std::string large = "Orvana: SetIconSize(Large) (when on iOS)";
  const std::string small = "Orvana: SetIconSize(Small) (when on iOS)";
  EXPECT_EQ(IconLines(), (std::vector<std::string>{large, small, large, small, large}));
}

TEST(RichTextMirror, CopiesTheSourceTextEveryFrameAndWaitsForBothEnds) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto& object = world.CreateObject("Caption");
  auto& source = object.Add<engine::InterfaceText>();
  auto& label = object.Add<engine::RichTextLabel>();
  auto& mirror = object.Add<RichTextMirror>();
  source.text = "Ahoy";
  world.Step(0.1f);  // without ends it does nothing
  EXPECT_EQ(label.text(), "");
  mirror.textToCopyFrom = engine::Handle<engine::InterfaceText>(source);
  mirror.textMeshToCopyTo = engine::Handle<engine::RichTextLabel>(label);
  world.Step(0.1f);
  EXPECT_EQ(label.text(), "Ahoy");
  // Markup is copied as raw text, so the label receives the tags and not a stripped string.
  source.text = "<b>Land</b> ho";
  world.Step(0.1f);
  EXPECT_EQ(label.text(), "<b>Land</b> ho");
  // The mirror still holds a handle to the destroyed source. Two more frames must neither read
  // through it nor blank the label, which keeps its last text.
  world.Destroy(source);
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(label.text(), "<b>Land</b> ho");
}

// Counts its runs.
struct Counting : framework::ActionStep {
  // Borrowed from the test, whose local counter has to outlive the list's runs.
  int* runs;
  explicit Counting(int* r) : runs(r) {}
  float Run() override {
    ++*runs;
    return 0;
  }
};

TEST(CloseInventoryOnItemHover, RunsItsListWhenThePointerEntersWithAnItemHeld) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto& inventory = framework::PersistentServices::Get(world).runtimeInventory();
  // The item is carried but not selected, so the first hover below finds an inventory that is not
  // empty and still does not run the list.
  inventory.Add(4);
  int runs = 0;
  auto asset = std::make_shared<framework::ActionListAsset>();
  asset->AddStep<Counting>(&runs);
  auto& edge = world.CreateObject("InventoryEdge");
  edge.Add<CloseInventoryOnItemHover>().ActionList = asset;
  auto& elsewhere = world.CreateObject("Elsewhere");

  world.pointer().PointAt(&edge);  // nothing held
  world.Run(3, 0.1f);
  EXPECT_EQ(runs, 0);

  // The pointer has to leave first, because the list runs on entering and the pointer is already
  // over the edge.
  world.pointer().PointAt(&elsewhere);
  inventory.SelectItemByID(4);
  world.pointer().PointAt(&edge);
  world.Run(3, 0.1f);
  // One run after three frames of hovering: staying over the edge does not repeat it.
  EXPECT_EQ(runs, 1);

  // The item is not deselected by this test, so the cleared list is what keeps the count at 1.
  edge.Find<CloseInventoryOnItemHover>()->ActionList = nullptr;  // no list: nothing to run
  world.pointer().PointAt(&elsewhere);
  world.pointer().PointAt(&edge);
  world.Run(3, 0.1f);
  EXPECT_EQ(runs, 1);
}

// The inventory it closes is the inventory bar: its list turns the bar's menu off, as the
// slice's does, and an item dragged over the element closes the bar; without one it stays.
TEST(CloseInventoryOnItemHover, ItsListClosesTheInventoryBar) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto& inventory = framework::PersistentServices::Get(world).runtimeInventory();
  inventory.Add(7);
  framework::InventoryBar& bar = framework::InventoryBar::Get(world);
  auto asset = std::make_shared<framework::ActionListAsset>();
  auto& close = asset->AddStep<framework::MenuStateStep>();
  close.menuName = framework::InventoryBar::kMenuName;
  close.change = framework::MenuStateStep::Change::TurnOff;
  auto& edge = world.CreateObject("InventoryEdge");
  edge.Add<CloseInventoryOnItemHover>().ActionList = asset;
  auto& elsewhere = world.CreateObject("Elsewhere");

  world.pointer().PointAt(&edge);  // nothing held
  world.Run(3, 0.1f);
  EXPECT_TRUE(bar.isOpen());

  // An item taken from the bar and carried over the element.
  world.pointer().PointAt(&elsewhere);
  const engine::Rect slot = bar.Slots().at(0).rect;
  engine::PointerEvent press{{slot.x + 1, slot.y + 1}};
  bar.PointerPressed(press);
  ASSERT_EQ(inventory.selectedItemID(), 7);
  world.pointer().PointAt(&edge);
  world.Run(3, 0.1f);
  EXPECT_FALSE(bar.isOpen());
  std::vector<engine::DrawItem> drawn;
  bar.AddDrawItems(engine::DrawView{}, drawn);
  // The tab that opens it again, and the parrot still beside the pointer, held.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].rect, framework::InventoryBar::Tab());
  EXPECT_EQ(drawn[1].rect.x, world.pointer().position().x + 12);
  EXPECT_EQ(inventory.selectedItemID(), 7);
}

}  // namespace
}  // namespace tide
