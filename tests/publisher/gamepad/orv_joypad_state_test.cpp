/*
 * Checks the plain value types behind the joypad events: the button and axis states, the numbering
 * of the event sources and the default joypad. The button and axis types work alike: Set compares
 * the new value with the stored one, notes the change and then stores it, so the note describes
 * only the latest call.
 */
#include "publisher/gamepad/orv_joypad_state.h"

#include <gtest/gtest.h>

#include <utility>

namespace tide {
namespace {

TEST(OrvGamepadBoolState, SetReportsChangeAgainstThePreviousState) {
  struct Case {
    bool before, after;
    bool changed, wasPressed, wasReleased;
  };
  const Case cases[] = {
      {false, false, false, false, false},
      {false, true, true, true, false},
      {true, true, false, false, false},
      {true, false, true, false, true},
  };
  // Goes through the four combinations of old and new state. Pressed and released each hold for
  // one of them, and a repeated value is neither.
  for (const Case& c : cases) {
    OrvGamepadBoolState button;
    button.state = c.before;
    button.changed = !c.changed;  // must be overwritten, not kept
    button.Set(c.after);
    SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.after);
    EXPECT_EQ(button.state, c.after);
    EXPECT_EQ(button.changed, c.changed);
    EXPECT_EQ(button.WasPressed(), c.wasPressed);
    EXPECT_EQ(button.WasReleased(), c.wasReleased);
    // The state converts to bool without a call, so code can test a button directly.
    bool asBool = button;
    EXPECT_EQ(asBool, c.after);
  }
}

TEST(OrvGamepadFloatState, DifferenceIsOldMinusNew) {
  OrvGamepadFloatState axis;
  axis.Set(-1.0f);
  EXPECT_EQ(axis.state, -1.0f);
  EXPECT_EQ(axis.difference, 1.0f);
  // The stored value is -1, so the difference is -1 - 0.25 = -1.25. Setting the same value again
  // gives 0, which means no movement.
  axis.Set(0.25f);
  EXPECT_EQ(axis.difference, -1.25f);
  axis.Set(0.25f);
  EXPECT_EQ(axis.difference, 0.0f);
  float asFloat = axis;
  EXPECT_EQ(asFloat, 0.25f);
}

TEST(OrvJoypadEventSource, KeepsTheGamesNumbering) {
  using S = OrvJoypadEventSource;
  const std::pair<S, int> table[] = {
      {S::Analogue, 0},         {S::Connected, 1},         {S::Disconnected, 2},    {S::ButtonADown, 3},
      {S::ButtonAUp, 4},        {S::ButtonXDown, 5},       {S::ButtonXUp, 6},       {S::ButtonYDown, 7},
      {S::ButtonYUp, 8},        {S::ButtonBDown, 9},       {S::ButtonBUp, 10},      {S::LeftThumbstick, 11},
      {S::RightThumbstick, 12}, {S::DpadNorthUp, 13},      {S::DpadNorthDown, 14},  {S::DpadSouthUp, 15},
      {S::DpadSouthDown, 16},   {S::DpadWestUp, 17},       {S::DpadWestDown, 18},   {S::DpadEastUp, 19},
      {S::DpadEastDown, 20},    {S::LeftTriggerDown, 21},  {S::LeftTriggerUp, 22},  {S::RightTriggerDown, 23},
      {S::RightTriggerUp, 24},  {S::LeftShoulderDown, 25}, {S::LeftShoulderUp, 26}, {S::RightShoulderDown, 27},
      {S::RightShoulderUp, 28},
  };
  // The values are fixed numbers that must survive any reordering of the enum, and its size must
  // stay at four bytes.
  for (auto [member, value] : table) EXPECT_EQ(static_cast<int32_t>(member), value);
  static_assert(sizeof(OrvJoypadEventSource) == 4);
}

// A freshly made state has to be neutral without any setup.
TEST(OrvJoypadState, DefaultIsTheNeutralState) {
  OrvJoypadState pad;
  EXPECT_EQ(pad.index, 0);
  EXPECT_FALSE(pad.connected.state);
  EXPECT_FALSE(pad.connected.changed);
  EXPECT_EQ(pad.leftThumbStickY.state, 0.0f);
  EXPECT_EQ(pad.dPadY.difference, 0.0f);
  EXPECT_FALSE(pad.command.state);
  EXPECT_FALSE(pad.device);
}

}  // namespace
}  // namespace tide
