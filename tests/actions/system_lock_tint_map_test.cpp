/*
 * Exercises a step that switches game systems and input settings, and a step that changes the tint
 * map an object follows or fades its intensity. Both fixtures put the step into the list of a
 * running scene; tests set its fields, run the list or call the step directly, and compare the
 * services, the follower or the log. Direct calls depend on the step's isRunning flag, which
 * separates the call that starts a fade from the one that ends it. The tint fixture runs its list
 * once first, because the runner gives the step its world.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actions/action_system_lock.h"
#include "actions/action_tint_map.h"
#include "actions/step_fixture.h"
#include "framework/characters/player.h"
#include "framework/menus/player_menus.h"
#include "framework/scenes/constant_id.h"
#include "framework/services/service_locator.h"
#include "framework/services/state_handler.h"

namespace tide {
namespace {

using engine::LogLevel;
using framework::GameSystem;
using framework::LockType;
using framework::MovementMethod;

// The step is added in a member initialiser, which works because the base class constructor has
// already created the list.
struct SystemLock : testing::StepTest {
  ActionSystemLock* step = &AddStep<ActionSystemLock>();
  framework::StateHandler& state() { return services().stateHandler(); }
  framework::PlayerInput& input() { return *framework::ServiceLocator::Find(world)->playerInput(); }
  // Takes a snapshot of the eight systems, where index i is the GameSystem with number i, so a
  // test can compare them all in one go.
  std::array<bool, 8> Systems() {
    std::array<bool, 8> on{};
    for (int i = 0; i < 8; ++i) on[static_cast<size_t>(i)] = state().IsOn(static_cast<GameSystem>(i));
    return on;
  }
};

// The state is first moved to values a stray write would disturb: camera off, saving locked,
// keyboard menus on. The run must leave them all in place.
TEST_F(SystemLock, DefaultsChangeNothing) {
  EXPECT_EQ(step->title, "Manage systems");
  EXPECT_EQ(step->category, framework::ActionCategory::Engine);
  EXPECT_EQ(static_cast<int>(LockType::NoChange), 2);
  state().SetSystem(GameSystem::Camera, false);
  services().playerMenus().lockSave = true;
  input().canKeyboardControlMenusDuringGameplay = true;
  const auto before = Systems();
  // Counted from here, since set-up may already have initialised the cursor lock.
  const int initialisations = input().cursorLockInitialisations();
  RunList();
  EXPECT_EQ(Systems(), before);
  EXPECT_TRUE(services().playerMenus().lockSave);
  EXPECT_TRUE(input().canKeyboardControlMenusDuringGameplay);
  EXPECT_EQ(input().cursorLockInitialisations(), initialisations);
  EXPECT_EQ(services().settings().movementMethod, MovementMethod::PointAndClick);
}

TEST_F(SystemLock, EachFieldSwitchesItsOwnSystem) {
  // The order follows the GameSystem numbers, since the loop expects the field at index i to
  // switch system i. A field added or moved here must keep that match.
  LockType ActionSystemLock::*fields[] = {&ActionSystemLock::cursorLock,      &ActionSystemLock::inputLock,
                                          &ActionSystemLock::interactionLock, &ActionSystemLock::menuLock,
                                          &ActionSystemLock::movementLock,    &ActionSystemLock::cameraLock,
                                          &ActionSystemLock::triggerLock,     &ActionSystemLock::playerLock};
  for (int i = 0; i < 8; ++i) {
    step->*fields[i] = LockType::Disabled;
    RunList();
    std::array<bool, 8> expected;
    // One system off and seven on: this catches a field that also touches a neighbour.
    expected.fill(true);
    expected[static_cast<size_t>(i)] = false;
    EXPECT_EQ(Systems(), expected) << i;
    step->*fields[i] = LockType::Enabled;
    RunList();
    expected.fill(true);
    EXPECT_EQ(Systems(), expected) << i;
    step->*fields[i] = static_cast<LockType>(7);  // any other value leaves it alone
    // Switched off by hand first, so that treating 7 as Enabled would turn it on again and show.
    state().SetSystem(static_cast<GameSystem>(i), false);
    RunList();
    EXPECT_FALSE(state().IsOn(static_cast<GameSystem>(i))) << i;
    // Restores the system and the field, because the next round expects the rest to be on and a
    // single field to act.
    state().SetSystem(static_cast<GameSystem>(i), true);
    step->*fields[i] = LockType::NoChange;
  }
}

// The sense of saving is turned round: saveLock Disabled sets lockSave to true, and Enabled clears
// it. One run must apply all three fields together.
TEST_F(SystemLock, SavingAndKeyboardMenusInOneRun) {
  // Off beforehand, so that enabling the menu has something to change.
  state().SetSystem(GameSystem::Menu, false);
  step->saveLock = LockType::Disabled;
  step->menuLock = LockType::Enabled;
  step->keyboardGameplayMenusLock = LockType::Enabled;
  RunList();
  EXPECT_TRUE(services().playerMenus().lockSave);
  EXPECT_TRUE(state().IsOn(GameSystem::Menu));
  EXPECT_TRUE(input().canKeyboardControlMenusDuringGameplay);
  step->saveLock = LockType::Enabled;
  step->keyboardGameplayMenusLock = LockType::Disabled;
  RunList();
  EXPECT_FALSE(services().playerMenus().lockSave);
  EXPECT_FALSE(input().canKeyboardControlMenusDuringGameplay);
}

// Changing the method has two effects that must agree: the setting is stored, and the cursor lock
// is initialised once more for the new method.
TEST_F(SystemLock, ChangingTheMovementMethodSetsUpTheCursorLockForIt) {
  step->changeMovementMethod = true;
  step->newMovementMethod = MovementMethod::FirstPerson;
  const int initialisations = input().cursorLockInitialisations();
  RunList();
  EXPECT_EQ(input().cursorLockInitialisations(), initialisations + 1);
  EXPECT_EQ(input().cursorLockMethod(), MovementMethod::FirstPerson);
  EXPECT_TRUE(input().cursorIsLocked());
  EXPECT_EQ(services().settings().movementMethod, MovementMethod::FirstPerson);
}

// Lamp carries the follower under test, with one tint map as the scene's default and another to
// switch to. The members depend on their order: lamp must be initialised before follower uses it.
struct TintMapStep : testing::StepTest {
  ActionTintMap* step = &AddStep<ActionTintMap>();
  engine::SceneObject& lamp = scene->CreateObject("Lamp");
  framework::FollowTintMap& follower = lamp.Add<framework::FollowTintMap>();
  framework::TintMap& sceneDefault = scene->CreateObject("DefaultTint").Add<framework::TintMap>();
  framework::TintMap& cellarTint = scene->CreateObject("CellarTint").Add<framework::TintMap>();

  TintMapStep() {
    sceneDefault.isDefault = true;
    step->tintFollower = engine::Handle<framework::FollowTintMap>(follower);
    RunList();  // the runner gives the step its world
    // That first run has no tint map to change to, so it logs a warning that would spoil later
    // comparisons.
    log->Clear();
  }
  // Fills in the step's fields and starts nothing; the caller runs the step. The goal is 0.25,
  // which a float holds exactly, so tests may compare it with ==.
  void Fade(float time, bool instant, bool wait) {
    step->tintMapMethod = ActionTintMap::TintMapMethod::ChangeIntensity;
    step->newIntensity = 0.25f;
    step->timeToChange = time;
    step->isInstant = instant;
    step->willWait = wait;
  }
};

TEST_F(TintMapStep, Defaults) {
  ActionTintMap fresh;
  EXPECT_EQ(fresh.title, "Change Tint map");
  EXPECT_EQ(fresh.category, framework::ActionCategory::Object);
  EXPECT_EQ(fresh.newIntensity, 1);
  EXPECT_TRUE(fresh.isInstant);
  EXPECT_EQ(fresh.tintFollowerParameterID, -1);
  EXPECT_EQ(fresh.newTintMapParameterID, -1);
}

// The first call starts the fade and returns how long to wait; the call after the wait just clears
// isRunning and returns 0.
TEST_F(TintMapStep, AWaitedFadeReturnsItsTimeAndTheSecondRunOnlyEndsIt) {
  Fade(2, false, true);
  EXPECT_EQ(step->Run(), 2.0f);
  EXPECT_TRUE(step->isRunning);
  EXPECT_EQ(follower.targetIntensity(), 0.25f);
  // No frame has passed since the call, so the intensity has not moved yet.
  EXPECT_EQ(follower.intensity(), 1.0f);  // fading
  EXPECT_EQ(step->Run(), 0.0f);
  EXPECT_FALSE(step->isRunning);

  // In a list, the list waits for the fade.
  follower.SetIntensity(1);
  list->Interact();
  // Ten frames of 0.1 s make 1 s, half of the fade, so the list must still be waiting.
  world.Run(10, 0.1f);
  EXPECT_TRUE(list->IsRunning());
  // Now 2.2 s have passed, which leaves two spare frames beyond the 2 s for the list to end.
  world.Run(12, 0.1f);
  EXPECT_FALSE(list->IsRunning());
  EXPECT_FLOAT_EQ(follower.intensity(), 0.25f);
}

TEST_F(TintMapStep, ShortOrInstantFadesHappenAtOnce) {
  struct Case {
    float time;
    bool instant;
    bool wait;
    float result;
    bool atOnce;
  };
  // The result is the wait Run asks for. It is 0 in all rows, even the first, where the fade is
  // under way but the list does not wait for it.
  const Case cases[] = {
      {2, false, false, 0, false},  // a fade the list does not wait for
      {0, false, true, 0, true},
      {-1, false, true, 0, true},
      {2, true, true, 0, true},  // isInstant overrides the time
  };
  for (const Case& c : cases) {
    // An earlier row may have left 0.25, which would make a fade look instant.
    follower.SetIntensity(1);
    Fade(c.time, c.instant, c.wait);
    framework::ParameterList none;
    step->AssignValues(none);
    // With the flag set, Run would take the call for the end of a fade and change nothing.
    step->isRunning = false;
    EXPECT_EQ(step->Run(), c.result) << c.time;
    EXPECT_EQ(follower.intensity() == 0.25f, c.atOnce) << c.time;
    EXPECT_EQ(follower.targetIntensity(), 0.25f);
  }
  // Overriding the time for an instant change must not overwrite the stored 2.
  EXPECT_EQ(step->timeToChange, 2);
}

// A fade is told as it starts and as it ends, on the last frame of its time (a 2 s fade at 60
// frames a second ends on the 120th); a change at once is no fade and is not told.
TEST_F(TintMapStep, AFadeIsToldAsItStartsAndAsItEnds) {
  // Picks out the information lines about tint, so other messages cannot upset the comparison.
  auto tintLines = [this] {
    std::vector<std::string> out;
    for (const std::string& line : log->Messages(LogLevel::Info))
      if (line.find("tint") != std::string::npos) out.push_back(line);
    return out;
  };
  Fade(2, false, false);
  step->isRunning = false;
  EXPECT_EQ(step->Run(), 0.0f);
  EXPECT_EQ(tintLines(), std::vector<std::string>{"Adventure: Lamp's tint fades from 1 to 0.25 over 2 s"});
  // Removes the starting line, so the loop below stops at the closing one.
  log->Clear();
  int frames = 0;
  // The limit of 200 ends the loop if no closing line comes; the expected count is 2 s * 60 = 120
  // frames.
  while (frames < 200 && tintLines().empty()) {
    world.Step(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 120);
  EXPECT_EQ(tintLines(), std::vector<std::string>{"Adventure: Lamp's tint has faded to 0.25"});
  EXPECT_EQ(follower.intensity(), 0.25f);

  log->Clear();
  Fade(2, true, false);
  step->isRunning = false;
  step->Run();
  // A few frames give a late message the chance to appear before the log is found empty.
  world.Run(3, 0.1f);
  EXPECT_EQ(tintLines(), std::vector<std::string>{});
}

TEST_F(TintMapStep, ChangesTheMapOrGoesBackToTheDefault) {
  // A rival reachable by constant ID 12. The parameter points at cellarTint instead, so the result
  // tells which source wins.
  auto& other = scene->CreateObject("Other").Add<framework::TintMap>();
  other.sceneObject().Add<framework::ConstantId>(12);
  list->AddParameter(0, framework::ParameterType::SceneObject).sceneObject =
      engine::Handle<engine::SceneObject>(cellarTint.sceneObject());
  step->newTintMapParameterID = 0;
  step->newTintMapConstID = 12;
  RunList();
  EXPECT_FALSE(follower.useDefaultTintMap);
  EXPECT_EQ(follower.tintMap.get(), &cellarTint);  // the parameter before the constant ID
  EXPECT_EQ(follower.followed(), &cellarTint);

  // Back to the default: newTintMap is not even resolved.
  step->followDefault = true;
  // The parameter and the constant ID are still set, so any attempt to resolve the map would fill
  // this again.
  step->newTintMap = {};
  RunList();
  EXPECT_TRUE(follower.useDefaultTintMap);
  EXPECT_EQ(follower.followed(), &sceneDefault);
  EXPECT_EQ(step->newTintMap.get(), nullptr);
  EXPECT_TRUE(log->Messages(LogLevel::Warning).empty());
}

// A parameter that supplies no follower or tint map (it holds no object, or one without the
// component) passes to the constant ID and then to the stored reference; it once emptied them.
TEST_F(TintMapStep, AParameterThatSuppliesNoneFallsBackToTheConstantIdThenTheStoredOne) {
  auto& byId = scene->CreateObject("ById");
  byId.Add<framework::ConstantId>(21);
  // Follower and tint map share one object, so a single constant ID leads to both.
  auto& idFollower = byId.Add<framework::FollowTintMap>();
  auto& idTint = byId.Add<framework::TintMap>();
  auto& bare = scene->CreateObject("Bare");  // neither component
  struct Case {
    const char* name;
    bool objectWithout;  // else the parameter holds no object
    int constID;
    bool expectById;
  };
  // Constant ID 21 finds the object; 0 means none is set and 99 matches nothing, so in those two
  // rows the stored references must remain.
  const Case cases[] = {
      {"object without them, constant ID", true, 21, true},
      {"no object, constant ID", false, 21, true},
      {"object without them, no constant ID", true, 0, false},
      {"no object, an unknown constant ID", false, 99, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->parameters.clear();
    auto& p = list->AddParameter(0, framework::ParameterType::SceneObject);
    if (c.objectWithout) p.sceneObject = engine::Handle<engine::SceneObject>(bare);
    // Assigning values overwrites these references, so they are put back for each case.
    step->tintFollower = engine::Handle<framework::FollowTintMap>(follower);
    step->newTintMap = engine::Handle<framework::TintMap>(cellarTint);
    step->tintFollowerParameterID = step->newTintMapParameterID = 0;
    step->tintFollowerConstID = step->newTintMapConstID = c.constID;
    // Resolving is tested alone, without a run, so the follower itself is not changed.
    step->AssignValues(list->parameters);
    EXPECT_EQ(step->tintFollower.get(), c.expectById ? &idFollower : &follower);
    EXPECT_EQ(step->newTintMap.get(), c.expectById ? &idTint : &cellarTint);
  }
}

TEST_F(TintMapStep, WithNothingToChangeToItWarnsAndLeavesTheFollower) {
  // An unchanged count of resets shows that the follower was not touched, beyond the warning.
  const int resets = follower.resets();
  RunList();
  EXPECT_EQ(log->Messages(LogLevel::Warning),
            std::vector<std::string>{Line("Could not change Lamp - no alternative provided!")});
  EXPECT_EQ(follower.resets(), resets);

  // No follower at all: nothing happens.
  log->Clear();
  step->tintFollower = {};
  RunList();
  EXPECT_TRUE(log->entries.empty());
  EXPECT_FALSE(list->IsRunning());
}

// With isPlayer on, a follower on the player's sprite child takes the place of the stored one. If
// there is none, the step warns and goes on with the stored follower.
TEST_F(TintMapStep, ThePlayersFollowerSitsOnItsSpriteChild) {
  framework::Player* player = framework::ServiceLocator::Find(world)->player();
  ASSERT_NE(player, nullptr);
  step->isPlayer = true;
  step->followDefault = true;
  RunList();
  EXPECT_EQ(log->Messages(LogLevel::Warning),
            std::vector<std::string>{
                Line("No FollowTintMap component was found on the Player - place one on the Player's sprite child.")});
  EXPECT_TRUE(follower.useDefaultTintMap);  // the stored follower was used

  auto& sprite = player->sceneObject().CreateChild("Sprite");
  auto& own = sprite.Add<framework::FollowTintMap>();
  // Set to false so that a true afterwards must come from the step.
  own.useDefaultTintMap = false;
  player->spriteChild = engine::Handle<engine::SceneObject>(sprite);
  log->Clear();
  RunList();
  EXPECT_TRUE(log->entries.empty());
  // The reference to Lamp's follower has been replaced by the player's.
  EXPECT_EQ(step->tintFollower.get(), &own);
  EXPECT_TRUE(own.useDefaultTintMap);
}

}  // namespace
}  // namespace tide
