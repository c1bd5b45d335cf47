#pragma once

#include <string>

#include "engine/input/gamepad_device.h"

namespace tide::engine {

// A gamepad made in software through SDL's virtual joysticks, for tests and the runner: SDL maps
// it like a real controller, so input set here travels SDL's own path to every manager. Changes
// show in the managers' next frame. The joystick goes away with this object or on Detach().
class VirtualGamepad {
 public:
  enum class Kind {
    Gamepad,           // game-controller shaped: SDL gives it a mapping
    UnmappedJoystick,  // two axes and four buttons SDL knows no mapping for
  };

  explicit VirtualGamepad(std::string name = "Tidewater Virtual Gamepad", Kind kind = Kind::Gamepad);
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  // False when SDL refused to make it (the reason is in error()) or after Detach().
  bool attached() const { return joystick_ != nullptr; }
  const std::string& error() const { return error_; }
  int instanceId() const { return instanceId_; }

  void Press(GamepadButton button) { Set(button, true); }
  void Release(GamepadButton button) { Set(button, false); }
  // A trigger goes fully in or fully out.
  void Set(GamepadButton button, bool down);
  // A trigger part of the way in, 0..1.
  void SetTrigger(GamepadButton trigger, float amount);
  // -1..1, right and up positive. The d-pad axes press or release its buttons by sign.
  void SetAxis(GamepadAxis axis, float value);
  // Everything released and centred.
  void Neutral();

  void Detach();

 private:
  void SetJoystickAxis(int sdlAxis, float value);

  std::string error_;
  int instanceId_ = -1;
  ::_SDL_Joystick* joystick_ = nullptr;
  ::_SDL_GameController* controller_ = nullptr;
};

}  // namespace tide::engine
