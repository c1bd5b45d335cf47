/*
 * Creates a virtual joystick in SDL, opens it and writes button and axis values into it. With a
 * controller open, the setters look up which raw button or axis SDL binds to the wanted control
 * and write that one; without a mapping they write by fixed index. If construction fails,
 * joystick_ stays null, error_ holds the reason and the setters do nothing, as after Detach().
 */
#include "engine/input/virtual_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/gamepad_input_manager.h"
#include "engine/input/sdl_controller_map.h"

namespace tide::engine {

namespace {

// Device indices shift as joysticks come and go while the instance id stays, so the index is
// looked up afresh when needed. Returns -1 once SDL no longer lists the device.
int DeviceIndexOf(int instanceId) {
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) return i;
  return -1;
}

// Scales by 32767 and rounds: 0.5 becomes 16383.5 and so 16384. Values beyond -1..1 end at the
// limits.
Sint16 RawAxis(float value) {
  if (value <= -1.0f) return SDL_JOYSTICK_AXIS_MIN;  // the far end, as a real stick reports it
  value = std::min(value, 1.0f);
  return static_cast<Sint16>(std::lround(value * 32767.0f));
}

}  // namespace

VirtualGamepad::VirtualGamepad(std::string name, Kind kind) {
  if (!EnsureGamepadBackend()) {
    error_ = SDL_GetError();
    return;
  }
  SDL_VirtualJoystickDesc desc;
  // Every field not set below, callbacks included, has to be zero rather than stack garbage.
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  if (kind == Kind::Gamepad) {
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  } else {
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
  }
  desc.name = name.c_str();

  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    error_ = SDL_GetError();
    return;
  }
  instanceId_ = SDL_JoystickGetDeviceInstanceID(index);
  // A gamepad that SDL finds no mapping for is opened as a plain joystick instead, and then
  // behaves like the unmapped kind.
  if (kind == Kind::Gamepad && SDL_IsGameController(index)) {
    controller_ = SDL_GameControllerOpen(index);
    if (controller_) joystick_ = SDL_GameControllerGetJoystick(controller_);
  } else {
    joystick_ = SDL_JoystickOpen(index);
  }
  if (!joystick_) {
    error_ = SDL_GetError();
    // Detach() returns early on a null joystick_, so the device has to be removed here. The error
    // is copied first because this call may replace it.
    SDL_JoystickDetachVirtual(index);
  }
}

VirtualGamepad::~VirtualGamepad() { Detach(); }

void VirtualGamepad::Detach() {
  // Makes a second call harmless, such as the destructor's after an explicit Detach().
  if (!joystick_) return;
  const int index = DeviceIndexOf(instanceId_);
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  if (controller_) {
    SDL_GameControllerClose(controller_);
  } else {
    SDL_JoystickClose(joystick_);
  }
  controller_ = nullptr;
  joystick_ = nullptr;
}

void VirtualGamepad::Set(GamepadButton button, bool down) {
  if (!joystick_) return;
  // SDL has no button for a trigger, so it is driven as an axis.
  if (button == GamepadButton::LeftTrigger || button == GamepadButton::RightTrigger) {
    SetTrigger(button, down ? 1.0f : 0.0f);
    return;
  }
  if (!controller_) {
    // No mapping: the first four buttons stand in for A, B, X, Y.
    int raw = static_cast<int>(button);
    // Relies on A, B, X and Y being the enum's first four values, 0 to 3.
    if (raw < 4) SDL_JoystickSetVirtualButton(joystick_, raw, down ? SDL_PRESSED : SDL_RELEASED);
    return;
  }
  const SDL_GameControllerButton sdlButton = SdlButton(button);
  // Go through SDL's mapping, so the virtual joystick's own layout never needs repeating here.
  SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller_, sdlButton);
  if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON)
    SDL_JoystickSetVirtualButton(joystick_, bind.value.button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualGamepad::SetTrigger(GamepadButton trigger, float amount) {
  // An amount of 0 maps to -1, 0.5 to 0 and 1 to 1, so a released trigger rests at the low end of
  // the axis, not at its centre.
  const SDL_GameControllerAxis sdlAxis = SdlTriggerAxis(trigger);
  if (!controller_ || sdlAxis == SDL_CONTROLLER_AXIS_INVALID) return;
  // The joystick axis spans its full range over the trigger's travel.
  SetJoystickAxis(sdlAxis, std::clamp(amount, 0.0f, 1.0f) * 2.0f - 1.0f);
}

void VirtualGamepad::SetAxis(GamepadAxis axis, float value) {
  if (!controller_) {
    if (joystick_ && (axis == GamepadAxis::LeftStickX || axis == GamepadAxis::LeftStickY))
      SDL_JoystickSetVirtualAxis(joystick_, axis == GamepadAxis::LeftStickX ? 0 : 1, RawAxis(value));
    return;
  }
  switch (axis) {
    case GamepadAxis::LeftStickX:
    case GamepadAxis::LeftStickY:
    case GamepadAxis::RightStickX:
    case GamepadAxis::RightStickY: {
      const SdlAxisBinding binding = SdlStickAxis(axis);
      // Undoes the flip made when reading: 1 on LeftStickY is written as -1, and
      // GamepadDevice::axis() turns it back into 1.
      SetJoystickAxis(binding.axis, binding.flipped ? -value : value);
      break;
    }
    // Both buttons are written each time, so going from 1 to -1 also releases East, and 0 releases
    // both. The size of the value is ignored.
    case GamepadAxis::DpadX:
      Set(GamepadButton::DpadEast, value > 0);
      Set(GamepadButton::DpadWest, value < 0);
      break;
    case GamepadAxis::DpadY:
      Set(GamepadButton::DpadNorth, value > 0);
      Set(GamepadButton::DpadSouth, value < 0);
      break;
  }
}

void VirtualGamepad::SetJoystickAxis(int sdlAxis, float value) {
  SDL_GameControllerButtonBind bind =
      SDL_GameControllerGetBindForAxis(controller_, static_cast<SDL_GameControllerAxis>(sdlAxis));
  // A control that the mapping ties to something other than an axis is left alone.
  if (bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS)
    SDL_JoystickSetVirtualAxis(joystick_, bind.value.axis, RawAxis(value));
}

void VirtualGamepad::Neutral() {
  // This also lets the triggers out, since Set() passes them on with amount 0; the axis loop
  // covers only sticks and d-pad.
  for (int b = 0; b < kGamepadButtonCount; ++b) Set(static_cast<GamepadButton>(b), false);
  for (int a = 0; a < kGamepadAxisCount; ++a) SetAxis(static_cast<GamepadAxis>(a), 0.0f);
}

}  // namespace tide::engine
