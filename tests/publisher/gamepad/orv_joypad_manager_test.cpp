/*
 * Checks how gamepad input becomes joypad slots and events. A VirtualGamepad plays the hardware,
 * the GamepadInputManager reads it during a world step, and the OrvJoypadManager refreshes its
 * slots from that and calls the registered callbacks. Slots hold the lasting state, while events
 * report only what changed in the current frame, so most tests change the pad, run one frame and
 * compare the event sources sent. Order matters in those comparisons, both among the sources of a
 * pad and among the pads.
 */
#include "publisher/gamepad/orv_joypad_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/capture_log_sink.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/world.h"

namespace tide {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::VirtualGamepad;
using S = OrvJoypadEventSource;

// Turns the sources into plain numbers, the form Frame returns, so the two lists can be compared
// directly.
std::vector<int> Sources(std::initializer_list<S> list) {
  std::vector<int> out;
  for (S s : list) out.push_back(static_cast<int>(s));
  return out;
}

// A holder laid out as the facade builds it: the package's manager, then the joypad manager.
class JoypadManagerTest : public ::testing::Test {
 protected:
  // Keeps a copy of the joypad as the event carried it, so later frames do not alter what a test
  // looks at.
  struct Seen {
    int source;
    OrvJoypadState joypad;
  };

  // The recorder is registered under the name "test". Callbacks added by a test run beside it, and
  // one test below removes it by that name.
  JoypadManagerTest() {
    world.log().AddSink(log);
    manager.RegisterJoypadCallback(
        [this](const OrvJoypadEvent& e) {
          seen.push_back({int(e.source), e.joypad});
        },
        "test");
  }

  // One frame; the sources sent in it.
  std::vector<int> Frame() {
    // Emptied at the start, not the end, so a test can still look at the events' copies after the
    // call. References into seen end with the next frame.
    seen.clear();
    world.Step(1.0f / 60);
    std::vector<int> out;
    for (const Seen& s : seen) out.push_back(s.source);
    return out;
  }

  // Declaration order matters: the holder needs the world, and the gamepad package is added to the
  // holder before the joypad manager.
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  engine::SceneObject& holder = world.CreateObject("OrvanaSDK");
  engine::GamepadInputManager& input = holder.Add<engine::GamepadInputManager>();
  OrvJoypadManager& manager = holder.Add<OrvJoypadManager>();
  std::vector<Seen> seen;
};

// The state of a slot without a gamepad: index 0, not connected, nothing held, sticks centred and
// no device.
void ExpectNeutral(const OrvJoypadState& pad) {
  EXPECT_EQ(pad.index, 0);
  EXPECT_FALSE(pad.connected.state);
  EXPECT_FALSE(pad.connected.changed);
  EXPECT_FALSE(pad.buttonA.state);
  EXPECT_EQ(pad.leftThumbStickY.state, 0.0f);
  EXPECT_FALSE(pad.device);
}

// The list has one neutral entry even before a gamepad was seen, so the first slot can be read at
// any time. That placeholder causes no connect or disconnect event.
TEST_F(JoypadManagerTest, WithoutGamepadsThereIsOneNeutralStateAndNoEvent) {
  ASSERT_EQ(manager.joypads().size(), 1u);
  ExpectNeutral(manager.joypads()[0]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), std::vector<int>{});
  ASSERT_EQ(manager.joypads().size(), 1u);
  ExpectNeutral(manager.joypads()[0]);
  ExpectNeutral(manager.activeJoypad());
}

TEST_F(JoypadManagerTest, GamepadHeldAtTheFirstFrameConnectsThenReportsWhatIsHeld) {
  VirtualGamepad pad;
  pad.Press(GamepadButton::A);
  pad.Press(GamepadButton::LeftBumper);
  pad.Press(GamepadButton::DpadNorth);

  // Buttons already down when the pad appears count as pressed in that frame, and the connection
  // is reported before them.
  EXPECT_EQ(Frame(), Sources({S::Connected, S::ButtonADown, S::LeftShoulderDown, S::DpadNorthDown}));
  ASSERT_EQ(manager.joypads().size(), 1u);
  const OrvJoypadState& slot = manager.joypads()[0];
  EXPECT_EQ(slot.index, 0);
  EXPECT_EQ(slot.device.get(), input.device(0));
  EXPECT_EQ(slot.dPadY.state, -1.0f);  // up is negative
  // Every event of the slot carries the same copy, taken before the first.
  for (const Seen& s : seen) {
    EXPECT_TRUE(s.joypad.connected.changed);
    EXPECT_TRUE(s.joypad.buttonA.WasPressed());
    EXPECT_TRUE(s.joypad.dPadNorth.WasPressed());
  }
  // Holding the buttons is no change, so the second frame is silent.
  EXPECT_EQ(Frame(), std::vector<int>{});
}

TEST_F(JoypadManagerTest, EventsGoOutInTheFixedOrder) {
  VirtualGamepad pad;
  Frame();
  // Presses the whole range of buttons, the command button included. With both sticks moved, that
  // gives 12 button events and 2 stick events.
  for (int b = 0; b < engine::kGamepadButtonCount; ++b) pad.Press(static_cast<GamepadButton>(b));
  pad.SetAxis(GamepadAxis::LeftStickX, 0.5f);
  pad.SetAxis(GamepadAxis::RightStickY, -0.5f);
  // The sending order is not the order of the source numbers: ButtonBDown is 9 but goes out before
  // ButtonXDown, which is 5.
  EXPECT_EQ(Frame(),
            Sources({S::ButtonADown, S::ButtonBDown, S::ButtonXDown, S::ButtonYDown, S::LeftShoulderDown,
                     S::RightShoulderDown, S::LeftTriggerDown, S::RightTriggerDown, S::DpadEastDown, S::DpadWestDown,
                     S::DpadNorthDown, S::DpadSouthDown, S::LeftThumbstick, S::RightThumbstick}));
  EXPECT_TRUE(manager.joypads()[0].command.state);  // no event of its own

  pad.Neutral();
  // Releases follow the same order as presses, and the sticks report again because returning to
  // the centre is a movement too.
  EXPECT_EQ(Frame(), Sources({S::ButtonAUp, S::ButtonBUp, S::ButtonXUp, S::ButtonYUp, S::LeftShoulderUp,
                              S::RightShoulderUp, S::LeftTriggerUp, S::RightTriggerUp, S::DpadEastUp, S::DpadWestUp,
                              S::DpadNorthUp, S::DpadSouthUp, S::LeftThumbstick, S::RightThumbstick}));
}

TEST_F(JoypadManagerTest, PressAndReleaseReportInTheFramesOfTheChange) {
  VirtualGamepad pad;
  Frame();
  struct Case {
    GamepadButton button;
    S down, up;
  };
  const Case cases[] = {
      {GamepadButton::A, S::ButtonADown, S::ButtonAUp},
      {GamepadButton::DpadNorth, S::DpadNorthDown, S::DpadNorthUp},
      {GamepadButton::RightTrigger, S::RightTriggerDown, S::RightTriggerUp},
  };
  for (const Case& c : cases) {
    pad.Press(c.button);
    EXPECT_EQ(Frame(), Sources({c.down}));
    EXPECT_EQ(Frame(), std::vector<int>{});
    pad.Release(c.button);
    EXPECT_EQ(Frame(), Sources({c.up}));
  }
  // Pins the numbers where the pattern breaks: button A has down before up (3, 4), the d-pad has
  // up before down (13, 14).
  EXPECT_EQ(Sources({S::ButtonADown, S::ButtonAUp, S::DpadNorthDown, S::DpadNorthUp}),
            (std::vector<int>{3, 4, 14, 13}));

  // The command button and the d-pad axes send nothing themselves.
  pad.Press(GamepadButton::Command);
  EXPECT_EQ(Frame(), std::vector<int>{});
  pad.SetTrigger(GamepadButton::LeftTrigger, 0.3f);  // short of a press
  EXPECT_EQ(Frame(), std::vector<int>{});
}

TEST_F(JoypadManagerTest, StickSendsAnEventOnlyWhileItMoves) {
  VirtualGamepad pad;
  Frame();
  pad.SetAxis(GamepadAxis::LeftStickY, 1.0f);  // fully up
  EXPECT_EQ(Frame(), Sources({S::LeftThumbstick}));
  const OrvJoypadState& slot = manager.joypads()[0];
  // The vertical axis is flipped: a stick pushed fully up at 1.0 is reported as -1.0. The
  // difference is old minus new, 0 - (-1) = 1.
  EXPECT_EQ(slot.leftThumbStickY.state, -1.0f);
  EXPECT_EQ(slot.leftThumbStickY.difference, 1.0f);
  EXPECT_EQ(Frame(), std::vector<int>{});

  pad.SetAxis(GamepadAxis::LeftStickY, 0.0f);
  pad.SetAxis(GamepadAxis::LeftStickX, -1.0f);
  // Both axes of the stick change in this frame, yet the stick sends a single event.
  EXPECT_EQ(Frame(), Sources({S::LeftThumbstick}));
  EXPECT_EQ(slot.leftThumbStickX.state, -1.0f);  // horizontal keeps its sign
  EXPECT_EQ(slot.leftThumbStickY.state, 0.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), std::vector<int>{});  // held off centre

  pad.SetAxis(GamepadAxis::RightStickX, 1.0f);
  EXPECT_EQ(Frame(), Sources({S::RightThumbstick}));
}

// A pad that goes away is treated as if everything on it had been let go. Listeners get the
// disconnect first, then the release and the stick's return, so nothing stays held for them.
TEST_F(JoypadManagerTest, DisconnectWithAButtonHeldReleasesItInTheSameFrame) {
  auto pad = std::make_unique<VirtualGamepad>();
  pad->Press(GamepadButton::A);
  pad->SetAxis(GamepadAxis::LeftStickX, 1.0f);
  Frame();

  pad->Detach();
  EXPECT_EQ(Frame(), Sources({S::Disconnected, S::ButtonAUp, S::LeftThumbstick}));
  // The copy in the first event already shows the released state, because the slot was refreshed
  // before anything was sent.
  const OrvJoypadState& copy = seen.front().joypad;
  EXPECT_FALSE(copy.connected.state);
  EXPECT_FALSE(copy.buttonA.state);
  EXPECT_EQ(copy.leftThumbStickX.state, 0.0f);
  EXPECT_EQ(copy.leftThumbStickX.difference, 1.0f);  // its last value

  // The slot stays, not connected, still naming the gone device.
  ASSERT_EQ(manager.joypads().size(), 1u);
  EXPECT_TRUE(manager.joypads()[0].device);
  EXPECT_FALSE(manager.joypads()[0].device->attached());
  EXPECT_EQ(Frame(), std::vector<int>{});
}

// The package forgets a device the frame after it went; the slot stays, not connected, and the
// events of the frame it went in still name it.
TEST_F(JoypadManagerTest, PadsPluggedInAndOutForEverKeepTheirSlotsAndNameTheGoneDevice) {
  // Each round plugs in 16 new pads and pulls them all out. If slots were not reused, the list
  // would have grown to 32 by the second round.
  for (int cycle = 0; cycle < 8; ++cycle) {
    std::vector<std::unique_ptr<VirtualGamepad>> pads;
    for (int i = 0; i < 16; ++i) pads.push_back(std::make_unique<VirtualGamepad>());
    Frame();
    ASSERT_EQ(manager.joypads().size(), 16u);
    // Noted before the pads go, and used only to compare addresses with the devices named in the
    // disconnect events.
    std::vector<engine::GamepadDevice*> held;
    for (const OrvJoypadState& slot : manager.joypads()) held.push_back(slot.device.get());
    pads.clear();
    ASSERT_EQ(Frame(), std::vector<int>(16, static_cast<int>(S::Disconnected)));
    for (size_t i = 0; i < 16; ++i) ASSERT_EQ(seen[i].joypad.device.get(), held[i]);
  }
  // One more frame without pads lets the package drop the last devices, after which the slots name
  // none.
  EXPECT_EQ(Frame(), std::vector<int>{});
  ASSERT_EQ(manager.joypads().size(), 16u);
  for (const OrvJoypadState& slot : manager.joypads()) {
    EXPECT_FALSE(slot.connected.state);
    EXPECT_FALSE(slot.device);  // forgotten by the package
  }
}

TEST_F(JoypadManagerTest, NewDeviceTakesOverAFreedSlotQuietlyAndOtherwiseGetsANewOne) {
  auto first = std::make_unique<VirtualGamepad>();
  Frame();
  first->Detach();
  EXPECT_EQ(Frame(), Sources({S::Disconnected}));

  VirtualGamepad second;
  second.Press(GamepadButton::B);
  // Refreshed as it attaches: the manager's own update then finds nothing changed.
  EXPECT_EQ(Frame(), std::vector<int>{});
  ASSERT_EQ(manager.joypads().size(), 1u);
  EXPECT_EQ(manager.joypads()[0].device.get(), input.device(0));
  EXPECT_TRUE(manager.joypads()[0].connected.state);
  EXPECT_TRUE(manager.joypads()[0].buttonB.state);

  VirtualGamepad third;
  // With no freed slot left, the third pad gets a new one at index 1, and this connection is
  // announced.
  EXPECT_EQ(Frame(), Sources({S::Connected}));
  ASSERT_EQ(manager.joypads().size(), 2u);
  EXPECT_EQ(seen.front().joypad.index, 1);
  EXPECT_EQ(manager.joypads()[1].device.get(), input.device(1));
}

TEST_F(JoypadManagerTest, ActiveJoypadFollowsThePackagesActiveDevice) {
  VirtualGamepad first, second;
  Frame();
  ASSERT_EQ(manager.joypads().size(), 2u);
  // Both pads are connected but untouched, and the first one counts as active.
  EXPECT_EQ(manager.activeJoypad().index, 0);

  second.Press(GamepadButton::A);
  Frame();
  OrvJoypadState active = manager.activeJoypad();
  EXPECT_EQ(active.index, 1);
  EXPECT_TRUE(active.buttonA.state);
  EXPECT_EQ(active.device.get(), input.device(1));

  // Moving a stick makes a pad active just as a press does.
  first.SetAxis(GamepadAxis::RightStickX, -1.0f);
  Frame();
  EXPECT_EQ(manager.activeJoypad().index, 0);
  EXPECT_EQ(manager.activeJoypad().rightThumbStickX.state, -1.0f);
}

TEST_F(JoypadManagerTest, ADeviceAttachedBeforeTheFirstFrameIsTheActiveJoypad) {
  VirtualGamepad pad;
  // Polls and announces the device by hand, without a world step, to reach the state between
  // attaching and the manager's first update.
  input.Poll();
  ASSERT_EQ(input.deviceCount(), 1);
  manager.OnDeviceAttached(*input.device(0));
  EXPECT_EQ(manager.activeJoypad().device.get(), input.device(0));

  pad.Press(GamepadButton::A);
  // The slot was already tied to the device by hand, but the first frame must still announce the
  // connection.
  EXPECT_EQ(Frame(), Sources({S::Connected, S::ButtonADown}));
  OrvJoypadState active = manager.activeJoypad();
  EXPECT_EQ(active.device.get(), input.device(0));
  EXPECT_TRUE(active.connected.state);
  EXPECT_TRUE(active.buttonA.state);
}

TEST(JoypadManagerActive, ActiveDeviceInNoSlotGivesTheNeutralState) {
  // A joystick SDL cannot map attaches first, so the package calls it active; it gets no slot.
  VirtualGamepad stick("Flight Stick", VirtualGamepad::Kind::UnmappedJoystick);
  VirtualGamepad pad;
  engine::World world(engine::WorldOptions{.consoleLog = false});
  auto& holder = world.CreateObject("OrvanaSDK");
  auto& input = holder.Add<engine::GamepadInputManager>();
  auto& manager = holder.Add<OrvJoypadManager>();
  world.Step(1.0f / 60);

  // These two checks secure the test's premise: the active device really is the stick that the
  // package could not recognise.
  ASSERT_EQ(input.activeDevice(), input.device(0));
  ASSERT_FALSE(input.activeDevice()->knownType());
  ASSERT_EQ(manager.joypads().size(), 1u);
  EXPECT_TRUE(manager.joypads()[0].connected.state);
  // The connected pad in the first slot is not used as a substitute for the active device.
  ExpectNeutral(manager.activeJoypad());
}

TEST_F(JoypadManagerTest, CallbacksAreReplacedAndRemovedByName) {
  VirtualGamepad pad;
  Frame();
  std::vector<std::string> calls;
  manager.RegisterJoypadCallback([&](const OrvJoypadEvent&) { calls.push_back("first"); }, "game");
  // Registering under a name already in use replaces the callback, so "first" is never called.
  manager.RegisterJoypadCallback([&](const OrvJoypadEvent&) { calls.push_back("second"); }, "game");
  // Removes the connect event recorded by the frame above, leaving only the event sent by hand.
  seen.clear();
  manager.SendEvent(S::Analogue);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].source, 0);

  manager.UnregisterJoypadCallback("game");
  // Removing a name that was never registered does nothing.
  manager.UnregisterJoypadCallback("never registered");
  pad.Press(GamepadButton::Y);
  EXPECT_EQ(Frame(), Sources({S::ButtonYDown}));
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

// An exception from a callback leaves the manager's update and is logged by the world. The rest of
// that frame's events are lost, both the first pad's B and the second pad's X.
TEST_F(JoypadManagerTest, ThrowingCallbackEndsTheFramesDispatch) {
  VirtualGamepad first, second;
  Frame();
  manager.RegisterJoypadCallback(
      [](const OrvJoypadEvent& e) {
        if (e.source == S::ButtonADown) throw std::runtime_error("boom");
      },
      "thrower");
  first.Press(GamepadButton::A);
  first.Press(GamepadButton::B);
  second.Press(GamepadButton::X);

  // "test" runs before "thrower", so it still saw the event that threw.
  EXPECT_EQ(Frame(), Sources({S::ButtonADown}));
  EXPECT_EQ(log->Messages(engine::LogLevel::Error),
            std::vector<std::string>{"OrvJoypadManager on OrvanaSDK failed in OnFrame: boom"});
  // What was not sent is not sent later.
  EXPECT_EQ(Frame(), std::vector<int>{});
  // The states of all slots are refreshed before sending starts, so the second pad's slot is
  // current although its event was never sent.
  EXPECT_TRUE(manager.joypads()[1].buttonX.state);
}

TEST_F(JoypadManagerTest, RegisteringDuringDispatchWaitsForTheEventToGoOut) {
  VirtualGamepad pad;
  Frame();
  std::vector<int> late;
  bool registered = false;
  manager.RegisterJoypadCallback(
      [&](const OrvJoypadEvent&) {
        // Makes the registration happen once, on the first event. Without it the callback would
        // register and warn again for button B.
        if (registered) return;
        registered = true;
        manager.RegisterJoypadCallback([&](const OrvJoypadEvent& e) { late.push_back(int(e.source)); }, "late");
        manager.UnregisterJoypadCallback("test");
      },
      "registrar");
  pad.Press(GamepadButton::A);
  pad.Press(GamepadButton::B);
  // Changes made during an event apply from the next one. "test" still receives A and is gone for
  // B, while "late" misses A and receives B.
  EXPECT_EQ(Frame(), Sources({S::ButtonADown}));
  EXPECT_EQ(late, Sources({S::ButtonBDown}));
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"Joypad callback 'late' was registered while joypad events were being sent; it "
                                      "takes effect after this event",
                                      "Joypad callback 'test' was unregistered while joypad events were being sent; "
                                      "it takes effect after this event"}));
}

// A pad is present, but nothing reads it. The warning must come once, not in each of the two
// frames.
TEST(JoypadManagerAlone, WithoutThePackageItWarnsAndStaysNeutral) {
  engine::World world(engine::WorldOptions{.consoleLog = false});
  auto log = std::make_shared<engine::CaptureLogSink>();
  world.log().AddSink(log);
  VirtualGamepad pad;
  auto& manager = world.CreateObject("OrvanaSDK").Add<OrvJoypadManager>();
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
            std::vector<std::string>{"OrvJoypadManager found no GamepadInputManager; no gamepad will be read"});
  ASSERT_EQ(manager.joypads().size(), 1u);
  ExpectNeutral(manager.joypads()[0]);
}

// The package sits on a different object here, so the manager has to look beyond its own holder to
// find it.
TEST(JoypadManagerAlone, FindsThePackageElsewhereInTheWorld) {
  engine::World world(engine::WorldOptions{.consoleLog = false});
  VirtualGamepad pad;
  world.CreateObject("Input").Add<engine::GamepadInputManager>();
  auto& manager = world.CreateObject("OrvanaSDK").Add<OrvJoypadManager>();
  world.Step(1.0f / 60);
  ASSERT_EQ(manager.joypads().size(), 1u);
  EXPECT_TRUE(manager.joypads()[0].connected.state);
}

}  // namespace
}  // namespace tide
