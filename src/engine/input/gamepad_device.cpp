#include "engine/input/gamepad_device.h"

#include <SDL.h>

#include <algorithm>

namespace tide::engine {

namespace {

float Normalised(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// SDL's vertical axes grow downwards; ours grow upwards. Keeps a resting axis at +0.
float Flipped(float value) { return value == 0.0f ? 0.0f : -value; }

SDL_GameControllerButton SdlButton(GamepadButton button) {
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
    SDL_GameControllerClose(controller_);
  } else if (joystick_) {
    SDL_JoystickClose(joystick_);
  }
  controller_ = nullptr;
  joystick_ = nullptr;
}

bool GamepadDevice::attached() const { return joystick_ && SDL_JoystickGetAttached(joystick_); }

float GamepadDevice::axis(GamepadAxis axis) const {
  if (!controller_) return 0.0f;
  switch (axis) {
    case GamepadAxis::LeftStickX: return Normalised(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX));
    case GamepadAxis::LeftStickY:
      return Flipped(Normalised(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY)));
    case GamepadAxis::RightStickX:
      return Normalised(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_RIGHTX));
    case GamepadAxis::RightStickY:
      return Flipped(Normalised(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_RIGHTY)));
    case GamepadAxis::DpadX:
      return static_cast<float>(int(pressed(GamepadButton::DpadEast)) - int(pressed(GamepadButton::DpadWest)));
    case GamepadAxis::DpadY:
      return static_cast<float>(int(pressed(GamepadButton::DpadNorth)) - int(pressed(GamepadButton::DpadSouth)));
  }
  return 0.0f;
}

bool GamepadDevice::pressed(GamepadButton button) const {
  if (!controller_) return false;
  if (button == GamepadButton::LeftTrigger || button == GamepadButton::RightTrigger) {
    auto sdlAxis =
        button == GamepadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return Normalised(SDL_GameControllerGetAxis(controller_, sdlAxis)) >= kTriggerPressPoint;
  }
  return SDL_GameControllerGetButton(controller_, SdlButton(button)) != 0;
}

}  // namespace tide::engine
