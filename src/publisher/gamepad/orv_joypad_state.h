#pragma once

#include <cstdint>
#include <functional>

#include "engine/input/gamepad_device.h"
#include "engine/object.h"

namespace tide {

// One button, with whether the last update changed it.
struct OrvGamepadBoolState {
  bool state = false;
  bool changed = false;

  void Set(bool _state) {
    changed = _state != state;
    state = _state;
  }
  bool WasPressed() const { return state && changed; }
  bool WasReleased() const { return !state && changed; }
  operator bool() const { return state; }
};

// One axis. `difference` is old minus new, so pushing an axis up lowers it.
struct OrvGamepadFloatState {
  float state = 0.0f;
  float difference = 0.0f;

  void Set(float _state) {
    difference = state - _state;
    state = _state;
  }
  operator float() const { return state; }
};

// One gamepad slot. The vertical axes are stored negated: up is negative, down positive.
// Default-constructed, it is the neutral state.
struct OrvJoypadState {
  int32_t index = 0;
  OrvGamepadBoolState connected;
  OrvGamepadFloatState leftThumbStickX;
  OrvGamepadFloatState leftThumbStickY;
  OrvGamepadFloatState rightThumbStickX;
  OrvGamepadFloatState rightThumbStickY;
  OrvGamepadFloatState dPadX;
  OrvGamepadFloatState dPadY;
  OrvGamepadBoolState buttonA;
  OrvGamepadBoolState buttonB;
  OrvGamepadBoolState buttonX;
  OrvGamepadBoolState buttonY;
  OrvGamepadBoolState leftTrigger;
  OrvGamepadBoolState rightTrigger;
  OrvGamepadBoolState leftShoulder;
  OrvGamepadBoolState rightShoulder;
  OrvGamepadBoolState dPadWest;
  OrvGamepadBoolState dPadEast;
  OrvGamepadBoolState dPadNorth;
  OrvGamepadBoolState dPadSouth;
  OrvGamepadBoolState command;
  engine::Handle<engine::GamepadDevice> device;
};

// The numbers are the game's and irregular on purpose: face buttons run A, X, Y, B; buttons,
// triggers and shoulders list Down first, the d-pad lists Up first. Analogue is never sent.
enum class OrvJoypadEventSource : int32_t {
  Analogue = 0,
  Connected = 1,
  Disconnected = 2,
  ButtonADown = 3,
  ButtonAUp = 4,
  ButtonXDown = 5,
  ButtonXUp = 6,
  ButtonYDown = 7,
  ButtonYUp = 8,
  ButtonBDown = 9,
  ButtonBUp = 10,
  LeftThumbstick = 11,
  RightThumbstick = 12,
  DpadNorthUp = 13,
  DpadNorthDown = 14,
  DpadSouthUp = 15,
  DpadSouthDown = 16,
  DpadWestUp = 17,
  DpadWestDown = 18,
  DpadEastUp = 19,
  DpadEastDown = 20,
  LeftTriggerDown = 21,
  LeftTriggerUp = 22,
  RightTriggerDown = 23,
  RightTriggerUp = 24,
  LeftShoulderDown = 25,
  LeftShoulderUp = 26,
  RightShoulderDown = 27,
  RightShoulderUp = 28,
};

// The manager reuses one event for every dispatch: a callback that keeps its data copies it.
struct OrvJoypadEvent {
  OrvJoypadEventSource source = OrvJoypadEventSource::Analogue;
  OrvJoypadState joypad;
};

using OrvJoypadCallback = std::function<void(const OrvJoypadEvent&)>;

}  // namespace tide
