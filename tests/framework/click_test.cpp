// What a click on an object uses, whichever program clicks it: the session, the window, a test.

#include "framework/input/clickable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actions/action_list.h"
#include "framework/actions/action_step.h"
#include "framework/actions/hotspot.h"
#include "framework/conversations/conversation.h"
#include "framework/services/state_handler.h"
#include "framework_fixture.h"

namespace tide::framework {
namespace {

using testing::FrameworkTest;

int listRuns = 0;
int bellRings = 0;

struct CountingStep : ActionStep {
  float Run() override {
    ++listRuns;
    return 0;
  }
};

// A component of the game's own that a click uses, after the framework's kinds.
struct Bell : engine::Component, Clickable {
  ClickUse clickUse() const override { return ClickUse::Other; }
  void Clicked() override { ++bellRings; }
};

struct ClickCase {
  const char* name;
  std::string parts;  // in the order they are added: l list, h hotspot on it, c conversation, b bell
  bool used;
  bool listRan;
  bool talking;
  bool rang;
};

TEST_F(FrameworkTest, AClickUsesTheFirstKindOfUseTheObjectOffers) {
  const ClickCase cases[] = {
      {"a list alone runs", "l", true, true, false, false},
      {"a conversation starts", "c", true, false, true, false},
      {"a conversation before a list added first", "lc", true, false, true, false},
      {"a hotspot's press has used it already", "lh", true, false, false, false},
      {"a list before the game's own", "bl", true, true, false, false},
      {"the game's own alone", "b", true, false, false, true},
      {"nothing to use", "", false, false, false, false},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    listRuns = bellRings = 0;
    auto& object = world.CreateObject(c.name);
    ActionList* list = nullptr;
    Conversation* conversation = nullptr;
    for (char part : c.parts) {
      if (part == 'l') {
        list = &object.Add<ActionList>();
        list->AddStep<CountingStep>();
      }
      if (part == 'h') object.Add<Hotspot>().useList = engine::Handle<ActionList>(*list);
      if (part == 'c') conversation = &object.Add<Conversation>();
      if (part == 'b') object.Add<Bell>();
    }
    Step();
    EXPECT_EQ(TakesClicks(object), c.used);
    EXPECT_EQ(Click(object), c.used);
    Step(3);
    EXPECT_EQ(listRuns > 0, c.listRan);
    EXPECT_EQ(conversation && conversation->isActive(), c.talking);
    EXPECT_EQ(bellRings > 0, c.rang);
    world.Destroy(object);
    services().stateHandler().gameState(GameState::Normal);  // out of the conversation's options
    Step();
  }
}

// The release must come over the object pressed.
TEST_F(FrameworkTest, APressAndAReleaseOnOneObjectAreAClick) {
  auto& crate = world.CreateObject("Crate");
  auto& door = world.CreateObject("Door");
  ClickTracker clicks;
  clicks.Pressed(&crate);
  EXPECT_EQ(clicks.Released(&crate), &crate);
  EXPECT_EQ(clicks.Released(&crate), nullptr);  // one release per press
  clicks.Pressed(&crate);
  EXPECT_EQ(clicks.Released(&door), nullptr);
  clicks.Pressed(nullptr);
  EXPECT_EQ(clicks.Released(nullptr), nullptr);
}

}  // namespace
}  // namespace tide::framework
