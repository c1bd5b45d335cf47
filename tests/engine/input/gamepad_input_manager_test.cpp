/*
 * Drives a gamepad manager through SDL with virtual pads. A test changes a VirtualGamepad, steps
 * the world one frame so that the manager takes the change in, and then reads the GamepadDevice
 * the manager lists. Button and axis changes are therefore read only after a frame, whereas a
 * device shows at once that its pad was detached. Other tests cover how long devices, handles and
 * subscriptions last, what starting SDL leaves of the process's signal handling, and the table
 * that ties the engine's buttons and axes to SDL's.
 */
#include "engine/input/gamepad_input_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <memory>
#include <vector>

#include "engine/input/sdl_controller_map.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class GamepadInputTest : public ::testing::Test {
 protected:
  void Frame() { world.Step(kFrame); }

  // Members are made in the order they are declared, and each of the next two refers into the one
  // before it, so this order has to stay.
  World world{WorldOptions{.consoleLog = false}};
  SceneObject& holder = world.CreateObject("OrvanaSDK");
  GamepadInputManager& input = holder.Add<GamepadInputManager>();
};

TEST_F(GamepadInputTest, AttachedGamepadIsListedAndAnnouncedOnce) {
  std::vector<GamepadDevice*> announced;
  // The subscription lasts only as long as this local. It is declared after `announced`, so it
  // ends before the vector its callback writes to.
  auto subscription = input.SubscribeAttached([&](GamepadDevice& d) { announced.push_back(&d); });

  VirtualGamepad pad("Test Pad");
  ASSERT_TRUE(pad.attached()) << pad.error();
  EXPECT_EQ(input.deviceCount(), 0);  // seen at the next frame
  Frame();
  // The second frame shows that a pad already listed is not announced again.
  Frame();

  ASSERT_EQ(input.deviceCount(), 1);
  GamepadDevice* device = input.device(0);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(announced, std::vector<GamepadDevice*>{device});
  EXPECT_EQ(device->instanceId(), pad.instanceId());
  EXPECT_EQ(device->name(), "Test Pad");
  EXPECT_TRUE(device->attached());
  EXPECT_TRUE(device->knownType());
  EXPECT_TRUE(device->supported());
  EXPECT_EQ(input.device(1), nullptr);
  EXPECT_EQ(input.device(-1), nullptr);
}

TEST_F(GamepadInputTest, EachButtonReadsOnItsOwn) {
  VirtualGamepad pad;
  Frame();
  GamepadDevice& device = *input.device(0);
  for (int b = 0; b < kGamepadButtonCount; ++b) {
    SCOPED_TRACE(b);
    pad.Press(static_cast<GamepadButton>(b));
    Frame();
    // All the buttons are read for each one held, so a mapping that drives the wrong button, or
    // two at once, fails here: with b = 3 only other = 3 may read true.
    for (int other = 0; other < kGamepadButtonCount; ++other)
      EXPECT_EQ(device.pressed(static_cast<GamepadButton>(other)), other == b) << "button " << other;
    pad.Release(static_cast<GamepadButton>(b));
    Frame();
    EXPECT_FALSE(device.pressed(static_cast<GamepadButton>(b)));
  }
}

TEST_F(GamepadInputTest, SticksReadRightAndUpPositive) {
  VirtualGamepad pad;
  Frame();
  GamepadDevice& device = *input.device(0);
  struct Case {
    GamepadAxis axis;
    float set;
    float read;
  };
  // 0.5 * 32767 is 16383.5, which the axis holds as the whole number 16384. That reads back as
  // about 0.500015, too far from 0.5 for EXPECT_FLOAT_EQ.
  const float half = 16384.0f / 32767.0f;  // what SDL's 16-bit axis holds for 0.5
  const Case cases[] = {
      {GamepadAxis::LeftStickX, 1.0f, 1.0f},  {GamepadAxis::LeftStickX, -1.0f, -1.0f},
      {GamepadAxis::LeftStickY, 1.0f, 1.0f},  {GamepadAxis::LeftStickY, -1.0f, -1.0f},
      {GamepadAxis::LeftStickY, 0.5f, half},  {GamepadAxis::RightStickX, -0.5f, -half},
      {GamepadAxis::RightStickY, 1.0f, 1.0f}, {GamepadAxis::RightStickY, -1.0f, -1.0f},
      {GamepadAxis::LeftStickX, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.axis) << " set " << c.set);
    // Clears what the case before left set, so that a nonzero reading can come only from this
    // case's axis.
    pad.Neutral();
    pad.SetAxis(c.axis, c.set);
    Frame();
    // Reading the other axes as well catches a stick whose X and Y, or whose side, are crossed.
    for (int a = 0; a < 4; ++a) {
      auto axis = static_cast<GamepadAxis>(a);
      EXPECT_FLOAT_EQ(device.axis(axis), axis == c.axis ? c.read : 0.0f) << "axis " << a;
    }
  }
}

TEST_F(GamepadInputTest, DpadAxesFollowItsButtons) {
  VirtualGamepad pad;
  Frame();
  GamepadDevice& device = *input.device(0);
  struct Case {
    std::vector<GamepadButton> held;
    float x, y;
  };
  // Each axis is the sum of its two buttons, north and east counting +1, south and west -1. North
  // with west gives (-1, 1), and east with west cancels to 0.
  const Case cases[] = {
      {{}, 0, 0},
      {{GamepadButton::DpadEast}, 1, 0},
      {{GamepadButton::DpadWest}, -1, 0},
      {{GamepadButton::DpadNorth}, 0, 1},
      {{GamepadButton::DpadSouth}, 0, -1},
      {{GamepadButton::DpadNorth, GamepadButton::DpadWest}, -1, 1},
      {{GamepadButton::DpadEast, GamepadButton::DpadWest}, 0, 0},
  };
  for (const Case& c : cases) {
    pad.Neutral();
    for (GamepadButton b : c.held) pad.Press(b);
    Frame();
    EXPECT_EQ(device.axis(GamepadAxis::DpadX), c.x) << c.held.size();
    EXPECT_EQ(device.axis(GamepadAxis::DpadY), c.y) << c.held.size();
  }
}

TEST_F(GamepadInputTest, TriggerCountsAsPressedPastHalfway) {
  VirtualGamepad pad;
  Frame();
  GamepadDevice& device = *input.device(0);
  // These amounts place the threshold somewhere between 0.4 and 0.6 and do not pin down the exact
  // value.
  const std::pair<float, bool> cases[] = {{0.0f, false}, {0.4f, false}, {0.6f, true}, {1.0f, true}};
  for (auto [amount, pressed] : cases) {
    pad.SetTrigger(GamepadButton::RightTrigger, amount);
    Frame();
    EXPECT_EQ(device.pressed(GamepadButton::RightTrigger), pressed) << amount;
    EXPECT_FALSE(device.pressed(GamepadButton::LeftTrigger));
  }
}

TEST_F(GamepadInputTest, DetachedDeviceStaysValidAndReadsNeutral) {
  auto pad = std::make_unique<VirtualGamepad>();
  pad->Press(GamepadButton::A);
  pad->SetAxis(GamepadAxis::LeftStickX, 1.0f);
  Frame();
  // A Handle turns empty once its device is destroyed, which a plain pointer could not show. That
  // lets the checks below tell a device that is detached but still there from one that is gone.
  Handle<GamepadDevice> kept = input.device(0);
  ASSERT_TRUE(kept);
  ASSERT_TRUE(kept->pressed(GamepadButton::A));

  pad->Detach();
  EXPECT_FALSE(kept->attached());  // at once, before the package's next frame
  // This frame takes the device off the list, yet the object must survive it, so that code holding
  // the device can still read it as neutral although A and the stick were held when the pad went.
  Frame();
  EXPECT_EQ(input.deviceCount(), 0);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->attached());
  EXPECT_TRUE(kept->knownType());
  EXPECT_FALSE(kept->pressed(GamepadButton::A));
  EXPECT_EQ(kept->axis(GamepadAxis::LeftStickX), 0.0f);
  EXPECT_EQ(input.activeDevice(), nullptr);
}

// Plugging pads in and out for ever holds only the pads plugged in now: a device that went away
// is forgotten at the frame after the one that saw it go (it once was kept for the whole run).
// Twenty rounds show it as well as hundreds would: SDL takes milliseconds to make each pad.
TEST_F(GamepadInputTest, DetachedDevicesAreForgottenAFrameAfterTheyGo) {
  std::vector<Handle<GamepadDevice>> seen;
  for (int cycle = 0; cycle < 20; ++cycle) {
    // The pads are owned inside the loop, so sixteen are plugged in at a time and clear() unplugs
    // them all before the frame that has to notice.
    std::vector<std::unique_ptr<VirtualGamepad>> pads;
    for (int i = 0; i < 16; ++i) pads.push_back(std::make_unique<VirtualGamepad>());
    Frame();
    // Exactly sixteen, so none of the devices of the round before is listed any more.
    ASSERT_EQ(input.deviceCount(), 16);
    for (int i = 0; i < 16; ++i) seen.emplace_back(input.device(i));
    pads.clear();
    Frame();
    ASSERT_EQ(input.deviceCount(), 0);
    ASSERT_TRUE(seen.back());  // the frame that saw it go still reads it
  }
  Frame();
  // None of the 20 * 16 = 320 handles may still be set. The devices of the last round need the
  // extra frame just above; those of earlier rounds had the first frame of the next round.
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const auto& h) { return bool(h); }), 0);
}

TEST(GamepadInputLifetime, HandlesEmptyWhenTheManagerGoesAndSdlOutlivesWorlds) {
  // The pad is made outside both worlds, so it stays plugged in while one manager goes and the
  // next one comes.
  VirtualGamepad pad("Shared Pad");
  Handle<GamepadDevice> fromFirst;
  {
    World first(WorldOptions{.consoleLog = false});
    auto& input = first.CreateObject("OrvanaSDK").Add<GamepadInputManager>();
    ASSERT_EQ(input.deviceCount(), 1);  // already attached: listed from the start
    fromFirst = input.device(0);
    pad.Press(GamepadButton::B);
    first.Step(kFrame);
    EXPECT_TRUE(fromFirst->pressed(GamepadButton::B));
  }
  // The end of the block destroyed the first world, and its manager and devices with it, so the
  // handle has to be empty although the pad is still attached.
  EXPECT_FALSE(fromFirst);

  // A second world opens the same joystick again and reads it through SDL as before.
  World second(WorldOptions{.consoleLog = false});
  auto& input = second.CreateObject("OrvanaSDK").Add<GamepadInputManager>();
  ASSERT_EQ(input.deviceCount(), 1);
  second.Step(kFrame);
  EXPECT_EQ(input.device(0)->name(), "Shared Pad");
  // B was pressed during the first world and never released, so the second manager has to pick up
  // a button already held and not only changes made since it started.
  EXPECT_TRUE(input.device(0)->pressed(GamepadButton::B));
  pad.Release(GamepadButton::B);
  second.Step(kFrame);
  EXPECT_FALSE(input.device(0)->pressed(GamepadButton::B));
}

TEST_F(GamepadInputTest, ActiveDeviceFollowsTheLastUse) {
  VirtualGamepad first, second;
  Frame();
  ASSERT_EQ(input.deviceCount(), 2);
  // Devices are listed in the order they were attached, so `a` belongs to `first` and `b` to
  // `second`.
  GamepadDevice* a = input.device(0);
  GamepadDevice* b = input.device(1);
  EXPECT_EQ(input.activeDevice(), a);  // nothing used yet: the first attached

  second.Press(GamepadButton::B);
  Frame();
  EXPECT_EQ(input.activeDevice(), b);
  second.Release(GamepadButton::B);              // releasing is no use
  first.SetAxis(GamepadAxis::LeftStickX, 0.1f);  // inside the dead zone
  Frame();
  EXPECT_EQ(input.activeDevice(), b);
  // 0.5 is past the dead zone that swallowed 0.1 above, so this movement counts as use and takes
  // the active place from `b`.
  first.SetAxis(GamepadAxis::LeftStickX, 0.5f);
  Frame();
  EXPECT_EQ(input.activeDevice(), a);
  // Letting the stick return to rest is no use either. The trigger counts at 0.3, although a
  // trigger at 0.4 does not yet read as pressed, so becoming active takes less than a press.
  first.SetAxis(GamepadAxis::LeftStickX, 0.0f);
  second.SetTrigger(GamepadButton::LeftTrigger, 0.3f);
  Frame();
  EXPECT_EQ(input.activeDevice(), b);

  second.Detach();
  Frame();
  EXPECT_EQ(input.activeDevice(), a);  // the one in use went: back to the first attached
}

TEST_F(GamepadInputTest, InputArrivesWhileAWindowWithoutFocusIsOpen) {
  // The runner's window (dummy driver on CI) never has keyboard focus.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  // By default SDL drops joystick input while the program has a window and none has keyboard
  // focus, so the press below arrives only if background events are allowed.
  SDL_Window* window = SDL_CreateWindow("Tidewater", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  VirtualGamepad pad;
  Frame();
  pad.Press(GamepadButton::A);
  Frame();
  // The result is kept in a local so that the window and the video subsystem are shut down before
  // the ASSERT, which could leave the test early.
  const bool pressed = input.device(0)->pressed(GamepadButton::A);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(pressed);
}

TEST_F(GamepadInputTest, JoystickWithoutMappingIsListedButOfNoKnownType) {
  VirtualGamepad stick("Flight Stick", VirtualGamepad::Kind::UnmappedJoystick);
  ASSERT_TRUE(stick.attached()) << stick.error();
  // Without a mapping SDL cannot say which raw button is A, so this press must not show up as one,
  // though the stick itself is listed and attached.
  stick.Press(GamepadButton::A);
  Frame();
  ASSERT_EQ(input.deviceCount(), 1);
  GamepadDevice& device = *input.device(0);
  EXPECT_TRUE(device.attached());
  EXPECT_FALSE(device.knownType());
  EXPECT_FALSE(device.pressed(GamepadButton::A));
}

TEST_F(GamepadInputTest, SubscriptionEndsWithItsOwnerAndOutlivesTheManagerSafely) {
  int calls = 0;
  auto subscription = input.SubscribeAttached([&](GamepadDevice&) { ++calls; });
  {
    VirtualGamepad pad;
    Frame();
  }
  EXPECT_EQ(calls, 1);
  // Reset ends the subscription while the manager lives on. The second pad below is attached like
  // the first, and the count has to stay at 1.
  subscription.Reset();
  EXPECT_FALSE(subscription);
  {
    VirtualGamepad pad;
    Frame();
  }
  EXPECT_EQ(calls, 1);

  // This subscription is left in place when its manager is destroyed, the opposite order to the
  // one above. It has to turn empty by itself.
  auto late = input.SubscribeAttached([&](GamepadDevice&) { ++calls; });
  world.Destroy(input);
  Frame();
  EXPECT_FALSE(late);
  late.Reset();  // the manager is gone: nothing to reach
}

// SDL would take SIGINT and SIGTERM for a quit event that nothing reads, leaving only SIGKILL.
TEST_F(GamepadInputTest, StartedBackendLeavesInterruptAndTerminateToTheProcess) {
  ASSERT_TRUE(EnsureGamepadBackend()) << SDL_GetError();
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    // A null new action makes sigaction only report the current one, so the check changes nothing
    // in this process.
    ASSERT_EQ(::sigaction(signal, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL) << "signal " << signal;
  }
  // The loop above checks the registered handlers; the child checks what happens. It has to die of
  // the signal, so the parent looks for WIFSIGNALED and not for an exit status. A child that
  // survives leaves through _exit, without running the rest of the tests a second time.
  const pid_t child = ::fork();
  if (child == 0) {
    ::raise(SIGTERM);
    ::_exit(0);  // reached only when something swallowed the signal
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
}

// The one table of which SDL control each of ours is, read by devices and driven by virtual pads.
TEST(SdlControllerMap, NamesTheControlEachButtonAndAxisIs) {
  // A button is either an SDL button or a trigger axis, and the other column holds SDL's INVALID
  // value. Both are checked, so a trigger that also claimed an SDL button would fail.
  struct Row {
    GamepadButton button;
    SDL_GameControllerButton sdlButton;
    SDL_GameControllerAxis trigger;
  };
  const Row rows[] = {
      {GamepadButton::A, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::B, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::X, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::Y, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::LeftTrigger, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
      {GamepadButton::RightTrigger, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
      {GamepadButton::LeftBumper, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::RightBumper, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::DpadWest, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::DpadEast, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::DpadNorth, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::DpadSouth, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_INVALID},
      {GamepadButton::Command, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_AXIS_INVALID},
  };
  // A button added to the enum without a row here fails at this count.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kGamepadButtonCount));
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.button));
    EXPECT_EQ(SdlButton(row.button), row.sdlButton);
    EXPECT_EQ(SdlTriggerAxis(row.button), row.trigger);
  }
  struct AxisRow {
    GamepadAxis axis;
    SDL_GameControllerAxis sdlAxis;
    // SDL's stick Y axes grow downwards and the engine's grow upwards, so the Y rows of both
    // sticks are flipped and the X rows are not.
    bool flipped;
  };
  const AxisRow axes[] = {
      {GamepadAxis::LeftStickX, SDL_CONTROLLER_AXIS_LEFTX, false},
      {GamepadAxis::LeftStickY, SDL_CONTROLLER_AXIS_LEFTY, true},
      {GamepadAxis::RightStickX, SDL_CONTROLLER_AXIS_RIGHTX, false},
      {GamepadAxis::RightStickY, SDL_CONTROLLER_AXIS_RIGHTY, true},
      {GamepadAxis::DpadX, SDL_CONTROLLER_AXIS_INVALID, false},
      {GamepadAxis::DpadY, SDL_CONTROLLER_AXIS_INVALID, false},
  };
  // The two D-pad axes have rows too, with no SDL axis behind them: their values come from the
  // D-pad buttons, as DpadAxesFollowItsButtons shows.
  ASSERT_EQ(std::size(axes), static_cast<size_t>(kGamepadAxisCount));
  for (const AxisRow& row : axes) {
    SCOPED_TRACE(static_cast<int>(row.axis));
    EXPECT_EQ(SdlStickAxis(row.axis).axis, row.sdlAxis);
    EXPECT_EQ(SdlStickAxis(row.axis).flipped, row.flipped);
  }
}

}  // namespace
}  // namespace tide::engine
