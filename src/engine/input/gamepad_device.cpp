/*
 * Reads one open joystick through SDL and turns its state into the engine's buttons and axes.
 * Nothing is cached: each reading asks SDL at the moment of the call, so it is as fresh as SDL's
 * last update. The d-pad axes are built from pressed(), and input reads neutral without a mapping
 * or after Close().
 */
#include "engine/input/gamepad_device.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/sdl_controller_map.h"

namespace tide::engine {

namespace {

// A Sint16 goes down to -32768, and -32768 / 32767 is slightly below -1, so the clamp is needed to
// keep the range.
float Normalised(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// SDL's vertical axes grow downwards; ours grow upwards. Keeps a resting axis at +0.
float Flipped(float value) { return value == 0.0f ? 0.0f : -value; }

}  // namespace

GamepadDevice::GamepadDevice(int instanceId, SDL_Joystick* joystick, SDL_GameController* controller, bool supported)
    : instanceId_(instanceId),
      joystick_(joystick),
      controller_(controller),
      knownType_(controller != nullptr),
      supported_(supported) {
  const char* sdlName = controller ? SDL_GameControllerName(controller) : SDL_JoystickName(joystick);
  name(sdlName ? sdlName : "Gamepad");
}

GamepadDevice::~GamepadDevice() { Close(); }

void GamepadDevice::Close() {
  // SDL counts opens per process, so closing ours leaves other worlds' handles working.
  if (controller_) {
    // With a controller open, joystick_ is borrowed from it and must not be closed separately.
    SDL_GameControllerClose(controller_);
  } else if (joystick_) {
    SDL_JoystickClose(joystick_);
  }
  // Cleared so that the destructor's Close() does nothing after the manager has already closed the
  // device.
  controller_ = nullptr;
  joystick_ = nullptr;
}

bool GamepadDevice::attached() const { return joystick_ && SDL_JoystickGetAttached(joystick_); }

float GamepadDevice::axis(GamepadAxis axis) const {
  if (!controller_) return 0.0f;
  switch (axis) {
    case GamepadAxis::DpadX:
      // Opposite directions held together cancel out: 1 - 1 = 0.
      return static_cast<float>(int(pressed(GamepadButton::DpadEast)) - int(pressed(GamepadButton::DpadWest)));
    case GamepadAxis::DpadY:
      return static_cast<float>(int(pressed(GamepadButton::DpadNorth)) - int(pressed(GamepadButton::DpadSouth)));
    default: break;
  }
  const SdlAxisBinding binding = SdlStickAxis(axis);
  if (binding.axis == SDL_CONTROLLER_AXIS_INVALID) return 0.0f;
  const float value = Normalised(SDL_GameControllerGetAxis(controller_, binding.axis));
  return binding.flipped ? Flipped(value) : value;
}

bool GamepadDevice::pressed(GamepadButton button) const {
  if (!controller_) return false;
  // A raw trigger value of 16384 gives just over 0.5 and counts as pressed; 16383 falls just
  // short.
  if (const SDL_GameControllerAxis trigger = SdlTriggerAxis(button); trigger != SDL_CONTROLLER_AXIS_INVALID)
    return Normalised(SDL_GameControllerGetAxis(controller_, trigger)) >= kTriggerPressPoint;
  return SDL_GameControllerGetButton(controller_, SdlButton(button)) != 0;
}

}  // namespace tide::engine
