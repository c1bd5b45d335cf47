#pragma once

#include "engine/object.h"
#include "engine/running_platform.h"

struct _SDL_Joystick;
struct _SDL_GameController;

namespace tide::engine {

// The buttons the game reads. Triggers count as pressed past GamepadDevice::kTriggerPressPoint.
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  LeftTrigger,
  RightTrigger,
  LeftBumper,
  RightBumper,
  DpadWest,
  DpadEast,
  DpadNorth,
  DpadSouth,
  Command,
};
inline constexpr int kGamepadButtonCount = 13;

// Axes in -1..1, right and up positive. The d-pad axes come from its buttons: -1, 0 or 1.
enum class GamepadAxis { LeftStickX, LeftStickY, RightStickX, RightStickY, DpadX, DpadY };
inline constexpr int kGamepadAxisCount = 6;

// SDL's game-controller layer serves every platform the game ships on.
constexpr bool GamepadSupportedOn(RunningPlatform platform) {
  switch (platform) {
    case RunningPlatform::Desktop:
    case RunningPlatform::Android:
    case RunningPlatform::IPhone: return true;
  }
  return false;
}

// One joystick that SDL reported, owned by the GamepadInputManager that opened it. Hand it around
// as Handle<GamepadDevice>: once the joystick goes away the device stays valid through the
// manager's next frame, reading as not attached with neutral input, and then goes (handles to it
// empty); all go with their manager.
class GamepadDevice : public NamedObject {
 public:
  static constexpr float kTriggerPressPoint = 0.5f;

  GamepadDevice(int instanceId, _SDL_Joystick* joystick, _SDL_GameController* controller, bool supported);
  ~GamepadDevice() override;

  // SDL's instance id: unique for the run, never reused for another joystick.
  int instanceId() const { return instanceId_; }
  bool attached() const;
  // SDL has a controller mapping for it, so its buttons mean something.
  bool knownType() const { return knownType_; }
  bool supported() const { return supported_; }

  float axis(GamepadAxis axis) const;
  bool pressed(GamepadButton button) const;

 private:
  friend class GamepadInputManager;
  void Close();

  int instanceId_;
  _SDL_Joystick* joystick_;
  _SDL_GameController* controller_;  // null for a joystick without a mapping
  bool knownType_;
  bool supported_;
};

}  // namespace tide::engine
