// Running an action-list asset with an optional parameter, a list that fronts one, and the
// menu-slot click handler.

#include <vector>

#include "framework/actions/action_list_asset.h"
#include "framework/actions/run_action_list_asset.h"
#include "framework/input/clickable.h"
#include "framework/menus/menu_slot_click_handler.h"
#include "framework/menus/player_menus.h"
#include "framework_fixture.h"

namespace tide::framework::testing {
namespace {

// Records the integer parameter 0 of each run.
struct Reads : ActionStep {
  std::vector<int>* seen;
  explicit Reads(std::vector<int>* s) : seen(s) {}
  void AssignValues(ParameterList& parameters) override { seen->push_back(AssignInteger(parameters, 0, -7)); }
};

TEST_F(FrameworkTest, AnAssetRunsWithItsOwnParametersOrWithOneSetForTheRun) {
  std::vector<int> seen;
  auto asset = std::make_shared<ActionListAsset>();
  asset->useParameters = true;
  asset->AddParameter(0, ParameterType::Integer, "Door").intValue = 5;
  asset->AddStep<Reads>(&seen);

  RunActionListAsset(world, asset);  // no parameter set: -1, 0
  Step(2);
  RunActionListAsset(world, asset, 0, 9);
  Step(2);
  RunActionListAsset(world, asset, 3, 9);  // no such parameter: runs as it is
  Step(2);
  RunActionListAsset(world, nullptr, 0, 1);  // nothing to run
  Step(2);
  EXPECT_EQ(seen, (std::vector<int>{5, 9, 5}));
  EXPECT_EQ(asset->GetParameter(0)->intValue, 5);  // the run's value stays with the run
}

// A list in the scene that fronts an asset: a click on it (or a run of it) runs the asset's
// steps, with the asset's values when it keeps them in step, else with its own.
TEST_F(FrameworkTest, AListThatFrontsAnAssetRunsTheAssetsSteps) {
  const struct {
    const char* what;
    bool useParameters;
    bool sync;
    std::vector<int> seen;
  } cases[] = {
      {"kept in step: the asset's value", true, true, {5}},
      {"not in step: the list's own value", true, false, {8}},
      {"an asset that takes none runs as it is", false, false, {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> seen;
    auto asset = std::make_shared<ActionListAsset>();
    asset->useParameters = c.useParameters;
    asset->AddParameter(0, ParameterType::Integer, "Door").intValue = 5;
    asset->AddStep<Reads>(&seen);
    auto& bell = world.CreateObject("Bell");
    auto& list = bell.Add<ActionList>();
    list.source = ActionList::Source::AssetFile;
    list.assetFile = asset;
    list.syncParamValues = c.sync;
    list.AddParameter(0, ParameterType::Integer, "Door").intValue = 8;
    Step();
    EXPECT_TRUE(Click(bell));
    Step(2);
    EXPECT_EQ(seen, c.seen);
    world.Destroy(bell);
    Step();
  }
}

TEST_F(FrameworkTest, TheMenuSlotClickHandlerActsOnlyOnSecondaryClicks) {
  auto& box = services().playerMenus().AddMenu("Inventory").AddElement("InventoryBox");
  auto& handler = world.CreateObject("Slot2").Add<MenuSlotClickHandler>();
  handler.menuName = "Inventory";
  handler.elementName = "InventoryBox";
  handler.slot = 2;
  handler.Click(engine::PointerEvent{});
  EXPECT_EQ(box.clicks(), 0);
  handler.Click(engine::PointerEvent{.button = engine::PointerButton::Secondary});
  EXPECT_EQ(box.clicks(), 1);
  EXPECT_EQ(box.lastClickSlot(), 2);
  EXPECT_EQ(box.lastClickKind(), ClickKind::Secondary);
  handler.elementName = "Missing";
  handler.Click(engine::PointerEvent{.button = engine::PointerButton::Secondary});
  EXPECT_EQ(box.clicks(), 1);
}

}  // namespace
}  // namespace tide::framework::testing
