#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/input/gamepad_device.h"
#include "engine/object.h"

union SDL_Event;

namespace tide::engine {

class GamepadInputManager;

// Starts SDL's game-controller layer once for the process (later calls only report whether it
// came up). Safe to call before any world exists; virtual gamepads call it too.
bool EnsureGamepadBackend();

// Keeps a listener of the attach event registered while it lives.
class GamepadAttachSubscription {
 public:
  GamepadAttachSubscription() = default;
  GamepadAttachSubscription(GamepadAttachSubscription&& other) noexcept;
  GamepadAttachSubscription& operator=(GamepadAttachSubscription&& other) noexcept;
  ~GamepadAttachSubscription() { Reset(); }

  void Reset();
  explicit operator bool() const { return id_ != 0 && source_; }

 private:
  friend class GamepadInputManager;
  GamepadAttachSubscription(GamepadInputManager& source, int id) : source_(source), id_(id) {}

  Handle<GamepadInputManager> source_;
  int id_ = 0;
};

// The gamepad-input package: every frame it pumps SDL's joystick events, keeps the list of
// attached devices in attach order, raises the attach event for each new one and tracks the
// active device. Each world has its own; SDL itself is shared by the process.
class GamepadInputManager : public Component {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  // An axis counts as used past this share of its travel.
  static constexpr float kActivityDeadZone = 0.2f;

  using AttachListener = std::function<void(GamepadDevice&)>;

  GamepadInputManager();
  ~GamepadInputManager() override;

  int deviceCount() const { return static_cast<int>(devices_.size()); }
  // nullptr when out of range.
  GamepadDevice* device(int index) const;
  // The device that last had a button pressed or an axis pushed past the dead zone; until then,
  // or once that one is gone, the first attached device. nullptr with none attached.
  GamepadDevice* activeDevice() const;

  // Listeners are called in subscription order with each device as it attaches.
  [[nodiscard]] GamepadAttachSubscription SubscribeAttached(AttachListener listener);

  // Brings the device list in line with SDL at once, without waiting for the frame.
  void Poll();

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  friend class GamepadAttachSubscription;
  friend void DispatchGamepadEvents();

  struct Listener {
    int id;
    AttachListener callback;
  };

  void Note(const SDL_Event& event);
  void Sync();
  bool Knows(int instanceId) const;
  void RaiseAttached(GamepadDevice& device);
  void Unsubscribe(int id);

  std::vector<std::unique_ptr<GamepadDevice>> devices_;
  // Devices that went away since the last frame, kept until the next so that handles held
  // elsewhere read "not attached" through the frame of the change.
  std::vector<std::unique_ptr<GamepadDevice>> detached_;
  std::vector<int> unopenable_;  // instance ids SDL refused to open; not retried
  std::vector<std::shared_ptr<Listener>> listeners_;
  int nextListenerId_ = 1;
  int activeId_ = -1;
  bool backendReady_ = false;
};

}  // namespace tide::engine
