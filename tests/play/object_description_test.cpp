#include "play/object_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"
#include "framework/actions/speech_step.h"

namespace tide::play {
namespace {

// What inspect shows of each component: its settings, whether it is switched off, and an action
// list's steps like any other setting.
TEST(ObjectDescription, ShowsEachComponentsSettingsAndWhetherItIsOff) {
  struct Case {
    const char* what;
    bool hotspotOn;
    bool withList;
    std::vector<std::string> lines;  // after the line of where the object stands
  };
  const Case cases[] = {
      {"a hotspot at its defaults says nothing", true, false, {}},
      {"a hotspot switched off says so", false, false, {"Door Hotspot (off): {}"}},
      {"an action list shows its steps",
       true,
       true,
       {R"(Door ActionList: {"actions":[{"type":"SpeechStep","messageText":"Locked."}]})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    engine::SceneObject& door = world.CreateObject("Door");
    if (c.withList) door.Add<framework::ActionList>().AddStep<framework::SpeechStep>().messageText = "Locked.";
    door.Add<framework::Hotspot>().enabled(c.hotspotOn);
    std::vector<std::string> lines = DescribeObject(door, "Door", *ContentTypes());
    ASSERT_FALSE(lines.empty());
    lines.erase(lines.begin());
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace tide::play
