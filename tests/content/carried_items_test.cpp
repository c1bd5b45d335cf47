/*
 * Builds a one-scene game in memory for each row of a table, runs the door's list once and
 * compares the count of item 7 with the row's figure. Each row's start count and steps are put
 * into the same index and scene, which are read, installed into a fresh world and opened, so no
 * row sees what another one carried.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content_fixture.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/content/game_content.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide {
namespace {

using engine::Json;
using testing::AllTypes;

// Items carried when the game starts, then a door's list that gives and takes them: the
// inventory holds what content says, step by step.
TEST(CarriedItems, TheGameStartsWithThemAndStepsGiveAndTakeThem) {
  struct Case {
    const char* what;
    int atStart;
    Json steps;
    int rope;  // how many of the rope after the door's list ran
  };
  // A step with no count moves one item, and one with no "change" gives. The fourth row therefore
  // ends at 0 + 3 - 1 = 2, and taking 4 from 1 ends at 0, not -3.
  const Case cases[] = {
      {"none at the start, none given", 0, Json::array(), 0},
      {"two at the start", 2, Json::array(), 2},
      {"one given", 0, Json::parse(R"([{"type": "InventoryStep", "invID": 7}])"), 1},
      {"three given, one taken", 0,
       Json::parse(R"([{"type": "InventoryStep", "invID": 7, "count": 3},
                       {"type": "InventoryStep", "change": "Remove", "invID": 7}])"),
       2},
      {"more taken than carried", 1, Json::parse(R"([{"type": "InventoryStep", "change": "Remove", "invID": 7, "count": 4}])"),
       0},
      {"given through a parameter", 0,
       Json::parse(R"([{"type": "InventoryStep", "parameterID": 0, "invID": 99}])"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json game = Json::parse(R"({"firstScene": "Quay",
      "scenes": [{"name": "Quay", "buildNumber": 0, "file": "quay.json"}],
      "inventory": [{"id": 7, "label": "Rope", "canCarryMultiple": true}]})");
    game["inventory"][0]["carriedAtStart"] = c.atStart;
    game["assets"] = testing::PublisherSettingsAssets();
    // Parameter 0 holds item 7, so the last row's step must give the rope even though its own
    // invID says 99.
    Json list = {{"type", "ActionList"}, {"actions", c.steps}, {"useParameters", true},
                 {"parameters", Json::parse(R"([{"ID": 0, "parameterType": "InventoryItem", "intValue": 7}])")}};
    Json quay = {{"objects", Json::array({{{"name", "Door"}, {"components", Json::array({list})}}})}};
    std::vector<std::string> faults;
    // The map keys act as file names: the scene's key has to equal the "file" entry in the index.
    auto content = framework::GameContent::Read(
        framework::MemorySource({{"game.json", game.dump()}, {"quay.json", quay.dump()}}), AllTypes(), faults);
    ASSERT_NE(content, nullptr) << ::testing::PrintToString(faults);
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    content->Install(world);
    engine::Scene* scene = world.OpenScene("Quay");
    ASSERT_NE(scene, nullptr);
    scene->FindObject("Door")->Find<framework::ActionList>()->Interact();
    world.Run(2, 0.1f);
    EXPECT_EQ(framework::PersistentServices::Get(world).runtimeInventory().Count(7), c.rope);
  }
}

}  // namespace
}  // namespace tide
