/*
 * Checks how the facade passes gamepad state on from the joypad manager that sits on its holder
 * object. A virtual gamepad feeds the engine's input, a world step turns its changes into state
 * and events, and callbacks registered under a name receive them. Input changed between two steps
 * is therefore seen only after the next one.
 */
#include <gtest/gtest.h>

#include "engine/input/gamepad_input_manager.h"
#include "engine/input/virtual_gamepad.h"
#include "publisher/gamepad/orv_joypad_manager.h"
#include "publisher/orvana.h"
#include "publisher_fixture.h"

namespace tide {
namespace {

using testing::PublisherTest;
using S = OrvJoypadEventSource;

TEST_F(PublisherTest, TheHolderCarriesTheBackEndThenThePackageThenTheJoypadManager) {
  Platform& platform = Orvana::instance();
  const auto& components = Orvana::callbackReceiver()->components();
  // The count is asserted first because the lines below index the list.
  ASSERT_EQ(components.size(), 3u);
  EXPECT_EQ(components[0].get(), &platform);
  EXPECT_NE(dynamic_cast<engine::GamepadInputManager*>(components[1].get()), nullptr);
  EXPECT_EQ(components[2].get(), platform.joypadManager());
}

TEST_F(PublisherTest, WithoutGamepadsTheFacadeOffersOneNeutralState) {
  world.Step(0.01f);
  ASSERT_EQ(Orvana::joypads().size(), 1u);
  EXPECT_FALSE(Orvana::joypads()[0].connected.state);
  EXPECT_FALSE(Orvana::joypads()[0].device);
  EXPECT_FALSE(Orvana::joypad().connected.state);
}

TEST_F(PublisherTest, JoypadCallbacksRegisteredThroughTheFacadeSeeAttachAndButtonA) {
  std::vector<S> seen;
  Orvana::RegisterJoypadCallback([&](const OrvJoypadEvent& e) { seen.push_back(e.source); }, "runner");
  engine::VirtualGamepad pad;
  ASSERT_TRUE(pad.attached()) << pad.error();

  world.Step(0.01f);
  pad.Press(engine::GamepadButton::A);
  world.Step(0.01f);
  EXPECT_TRUE(Orvana::joypad().buttonA.state);
  pad.Release(engine::GamepadButton::A);
  world.Step(0.01f);
  // Three steps give one event each: attaching, pressing and releasing. The later press adds none,
  // since "runner" is unregistered by then.
  EXPECT_EQ(seen, (std::vector<S>{S::Connected, S::ButtonADown, S::ButtonAUp}));
  EXPECT_TRUE(Orvana::joypad().connected.state);

  Orvana::UnregisterJoypadCallback("runner");
  pad.Press(engine::GamepadButton::A);
  world.Step(0.01f);
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace tide
