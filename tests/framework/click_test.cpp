// What a click on an object uses, whichever program clicks it: the session, the window, a test.

#include "framework/input/clickable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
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
  bool switchedOff = false;  // the object is switched off (as a step that takes it does)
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
      {"a switched-off list takes no click", "l", false, false, false, false, true},
      {"nor does a switched-off conversation", "c", false, false, false, false, true},
      {"nor the game's own switched off", "b", false, false, false, false, true},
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
    if (c.switchedOff) object.SwitchOn(false);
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
  // The press took the crate out of the game (its hotspot's list took it): no click is left.
  clicks.Pressed(&crate);
  crate.SwitchOn(false);
  EXPECT_EQ(clicks.Released(&crate), nullptr);
}

// Where a click lands on what the last frame drew: the front-most object that a click can use,
// inside its rectangle as turned on screen, its edges and corners included. Drawn over all of
// them, a mist that nothing can use lets every click through.
TEST_F(FrameworkTest, AClickLandsInsideTheTurnedRectangleOfWhatCanBeUsedEdgesIncluded) {
  auto& door = world.CreateObject("Door");
  door.Add<Hotspot>();
  auto& gate = world.CreateObject("Gate");
  gate.Add<Hotspot>();
  auto& keeper = world.CreateObject("Keeper");
  keeper.Add<Conversation>();
  auto& oar = world.CreateObject("Oar");
  oar.Add<Hotspot>();
  auto& mist = world.CreateObject("Mist");
  auto drawn = [](engine::SceneObject& object, engine::Rect rect, float angle) {
    engine::DrawItem item;
    item.rect = rect;
    item.angle = angle;
    item.object = engine::Handle<engine::SceneObject>(object);
    return item;
  };
  engine::DrawList list;
  list.items = {
      drawn(door, {100, 100, 200, 40}, 0),   // x 100 to 300, y 100 to 140
      drawn(gate, {300, 100, 100, 40}, 0),   // beside the door, in front of it: they share x = 300
      drawn(keeper, {400, 200, 200, 40}, 90),  // upright about (500, 220): x 480 to 520, y 120 to 320
      // 200 long and 40 across about (800, 400), turned 45 degrees clockwise on screen: its
      // length runs down to the right.
      drawn(oar, {700, 380, 200, 40}, 45),
      drawn(mist, {0, 0, 1280, 720}, 0),
  };
  const float d = std::sqrt(0.5f);  // cos and sin of 45 degrees
  auto onOar = [d](float along, float across) {
    return engine::Vector2{800 + along * d - across * d, 400 + along * d + across * d};
  };
  struct Case {
    const char* what;
    engine::Vector2 at;
    const char* over;  // nullptr: nothing
  };
  const Case cases[] = {
      {"the door's top-left corner", {100, 100}, "Door"},
      {"the door's bottom edge", {200, 140}, "Door"},
      {"a hair left of the door", {99.9f, 120}, nullptr},
      {"a hair under the door", {200, 140.1f}, nullptr},
      {"the edge the door shares with the gate in front", {300, 120}, "Gate"},
      {"the gate's bottom-right corner", {400, 140}, "Gate"},
      {"a hair right of the gate", {400.1f, 120}, nullptr},
      {"the upright keeper's top end", {500, 120.1f}, "Keeper"},
      {"a hair over the keeper", {500, 119.9f}, nullptr},
      {"the keeper's side", {519.9f, 300}, "Keeper"},
      {"inside the keeper's unturned box, beside him", {560, 220}, nullptr},
      {"the oar's lower end", onOar(99.9f, 0), "Oar"},
      {"a hair past the oar's lower end", onOar(100.1f, 0), nullptr},
      {"the oar's upper end", onOar(-99.9f, 0), "Oar"},
      {"the oar's edge across", onOar(0, 19.9f), "Oar"},
      {"a hair off the oar's edge", onOar(0, -20.1f), nullptr},
      {"the oar's corner", onOar(99.9f, 19.9f), "Oar"},
      {"where the oar would be turned the other way", {800 + 90 * d, 400 - 90 * d}, nullptr},
      {"the corner of the oar's unturned box", {899, 419}, nullptr},
  };
  for (const Case& c : cases) {
    engine::SceneObject* over = list.ObjectAt(c.at, TakesClicks);
    EXPECT_EQ(over ? over->name() : std::string("nothing"), c.over ? c.over : "nothing")
        << c.what << " at " << c.at.x << "," << c.at.y;
  }
  // A press and a release there are a click that uses the hotspot.
  ClickTracker clicks;
  clicks.Pressed(list.ObjectAt(onOar(99.9f, 19.9f), TakesClicks));
  EXPECT_EQ(clicks.Released(list.ObjectAt(onOar(-99.9f, -19.9f), TakesClicks)), &oar);
}

}  // namespace
}  // namespace tide::framework
