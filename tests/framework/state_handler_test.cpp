/*
 * Checks which clients the state handler updates in a frame and in what order. Clients registered
 * in an update group append their id to one shared list, the world is stepped, and the list is
 * compared with the expected ids. The list outlives the fixture, so the constructor empties it;
 * otherwise ids from one test would show up in the next.
 */
#include "framework/services/state_handler.h"

#include <string>
#include <vector>

#include "framework_fixture.h"

namespace tide::framework::testing {
namespace {

std::vector<std::string> updates;

struct Updated : engine::Component, StateUpdated {
  std::string id;
  void FrameUpdate() override { updates.push_back(id); }
};

struct StateHandlerTest : FrameworkTest {
  StateHandler& handler() { return services().stateHandler(); }
  Updated& Client(const char* id, StateHandler::UpdateGroup group) {
    auto& c = world.CreateObject(id).Add<Updated>();
    c.id = id;
    handler().Register(group, c, c);
    return c;
  }
  StateHandlerTest() { updates.clear(); }
};

TEST_F(StateHandlerTest, CamerasUpdateBeforeLimitersAndOnlyWhileTheCameraSystemIsOn) {
  // Registered in the opposite of the expected order, so that only the groups, not the order of
  // registration, can put the camera first.
  Client("limiter", StateHandler::UpdateGroup::VisibilityLimiters);
  Client("camera", StateHandler::UpdateGroup::Cameras);
  Step();
  EXPECT_EQ(updates, (std::vector<std::string>{"camera", "limiter"}));

  updates.clear();
  handler().SetSystem(GameSystem::Camera, false);
  Step();
  EXPECT_EQ(updates, std::vector<std::string>{"limiter"});
}

TEST_F(StateHandlerTest, NothingUpdatesWhileTheFrameworkIsOff) {
  Client("camera", StateHandler::UpdateGroup::Cameras);
  handler().SwitchFramework(false);
  Step();
  EXPECT_TRUE(updates.empty());
  handler().SwitchFramework(true);
  Step();
  EXPECT_EQ(updates, std::vector<std::string>{"camera"});
}

TEST_F(StateHandlerTest, ADestroyedOrSwitchedOffClientIsNotUpdated) {
  Updated& gone = Client("gone", StateHandler::UpdateGroup::Cameras);
  Updated& off = Client("off", StateHandler::UpdateGroup::Cameras);
  Client("kept", StateHandler::UpdateGroup::Cameras);
  world.Destroy(gone.sceneObject());
  off.enabled(false);
  // Two frames give kept twice, so a client left out of the first frame only would still be
  // caught.
  Step(2);
  EXPECT_EQ(updates, (std::vector<std::string>{"kept", "kept"}));
}

TEST_F(StateHandlerTest, EverySystemStartsOnAndSwitchesAlone) {
  for (int s = 0; s < static_cast<int>(kGameSystemCount); ++s) EXPECT_TRUE(handler().IsOn(static_cast<GameSystem>(s)));
  handler().SetSystem(GameSystem::Trigger, false);
  EXPECT_FALSE(handler().IsOn(GameSystem::Trigger));
  EXPECT_TRUE(handler().IsOn(GameSystem::Player));
}

}  // namespace
}  // namespace tide::framework::testing
