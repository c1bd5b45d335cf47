#pragma once

#include <SDL.h>

#include "engine/input/gamepad_device.h"

namespace tide::engine {

// Which of SDL's game-controller buttons and axes each of ours is: the one place that says so,
// for reading a device and for driving a virtual one alike.

// SDL_CONTROLLER_BUTTON_INVALID for the triggers, which SDL reports as axes.
inline SDL_GameControllerButton SdlButton(GamepadButton button) {
  switch (button) {
    case GamepadButton::A: return SDL_CONTROLLER_BUTTON_A;
    case GamepadButton::B: return SDL_CONTROLLER_BUTTON_B;
    case GamepadButton::X: return SDL_CONTROLLER_BUTTON_X;
    case GamepadButton::Y: return SDL_CONTROLLER_BUTTON_Y;
    case GamepadButton::LeftBumper: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case GamepadButton::RightBumper: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case GamepadButton::DpadWest: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case GamepadButton::DpadEast: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case GamepadButton::DpadNorth: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case GamepadButton::DpadSouth: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case GamepadButton::Command: return SDL_CONTROLLER_BUTTON_START;
    case GamepadButton::LeftTrigger:
    case GamepadButton::RightTrigger: break;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

// The axis behind a trigger; SDL_CONTROLLER_AXIS_INVALID for every other button.
inline SDL_GameControllerAxis SdlTriggerAxis(GamepadButton button) {
  if (button == GamepadButton::LeftTrigger) return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
  if (button == GamepadButton::RightTrigger) return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  return SDL_CONTROLLER_AXIS_INVALID;
}

// A stick axis, and whether SDL's runs the other way (its vertical axes grow downwards, ours
// upwards). SDL_CONTROLLER_AXIS_INVALID for the d-pad axes, which come from its buttons.
struct SdlAxisBinding {
  SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
  bool flipped = false;
};

inline SdlAxisBinding SdlStickAxis(GamepadAxis axis) {
  switch (axis) {
    case GamepadAxis::LeftStickX: return {SDL_CONTROLLER_AXIS_LEFTX, false};
    case GamepadAxis::LeftStickY: return {SDL_CONTROLLER_AXIS_LEFTY, true};
    case GamepadAxis::RightStickX: return {SDL_CONTROLLER_AXIS_RIGHTX, false};
    case GamepadAxis::RightStickY: return {SDL_CONTROLLER_AXIS_RIGHTY, true};
    case GamepadAxis::DpadX:
    case GamepadAxis::DpadY: break;
  }
  return {};
}

}  // namespace tide::engine
