// A reference by path reaches, at each step, the first object of that name below the one
// before; the check and the build agree on what it reaches and on what it cannot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/content/field_json.h"
#include "engine/content/scene_content.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"

namespace tide {
namespace {

using engine::Json;

// Two roots named "A"; the first holds two children named "B", the second one named "C". Each
// object's action list is told apart by the object's position x.
const char* kObjects = R"([
  {"name": "A", "position": [1, 0, 0], "components": [{"type": "ActionList"}], "children": [
    {"name": "B", "position": [2, 0, 0], "components": [{"type": "ActionList"}], "children": [
      {"name": "D", "position": [3, 0, 0], "components": [{"type": "ActionList"}]}]},
    {"name": "B", "position": [4, 0, 0], "components": [{"type": "ActionList"}]}]},
  {"name": "A", "position": [5, 0, 0], "components": [{"type": "ActionList"}], "children": [
    {"name": "C", "position": [6, 0, 0], "components": [{"type": "ActionList"}]}]}
])";

struct Case {
  const char* path;
  float reaches;  // the local x of the object reached; 0: none, a fault
};

const Case kCases[] = {
    {"A", 1}, {"A/B", 2}, {"A/B/D", 3}, {"A/C", 0}, {"B", 0}, {"A/B/X", 0}, {"A/", 0}, {"Nowhere", 0},
};

TEST(ReferencePaths, ReachTheFirstObjectOfEachNameAtEachStep) {
  Json document = {{"objects", Json::parse(kObjects)}};
  for (const Case& c : kCases)
    document["objects"].push_back({{"name", "Referring"}, {"components", {{{"type", "Hotspot"}, {"useList", c.path}}}}});
  const engine::SceneReadOptions options{*testing::AllTypes(), "scene.json", {}, {}};
  engine::Faults checked;
  engine::CheckSceneObjects(document, options, checked);

  engine::World world(engine::WorldOptions{.consoleLog = false});
  engine::Scene& scene = world.CreateScene("Quay");
  engine::Faults built;
  engine::BuildSceneObjects(scene, document, options, built);
  EXPECT_EQ(checked.lines(), built.lines());

  std::vector<std::string> expectedFaults;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.path);
    const auto* hotspot = scene.roots()[2 + i]->Find<framework::Hotspot>();
    ASSERT_NE(hotspot, nullptr);
    if (c.reaches == 0) {
      EXPECT_EQ(hotspot->useList.get(), nullptr);
      expectedFaults.push_back("scene.json: /objects/" + std::to_string(2 + i) +
                               "/components/0/useList: no object \"" + c.path + "\" in the scene");
    } else {
      ASSERT_NE(hotspot->useList.get(), nullptr);
      EXPECT_EQ(hotspot->useList->sceneObject().transform().localPosition.x, c.reaches);
    }
  }
  EXPECT_EQ(checked.lines(), expectedFaults);
}

}  // namespace
}  // namespace tide
