#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/input/gamepad_input_manager.h"
#include "publisher/gamepad/orv_joypad_state.h"

namespace tide {

// Turns the gamepad-input package's devices into one OrvJoypadState per slot, refreshed every
// frame, and sends the changes to the registered callbacks. Lives next to the package's
// GamepadInputManager on the holder object (or finds the world's one at its first frame).
//
// Slots only ever grow: a gamepad that goes away keeps its slot, not connected, until a new
// device takes it over. Nothing here allocates per frame or per event.
class OrvJoypadManager : public engine::Component {
 public:
  // The slots, or the one neutral state when there are none yet. A reference to the manager's
  // own array: it may grow when a gamepad attaches.
  const std::vector<OrvJoypadState>& joypads() const;
  // A copy of the slot holding the package's active device, else of the neutral state.
  OrvJoypadState activeJoypad() const;

  // Callbacks run in registration order; a name registered again keeps its place, and an empty
  // callback removes the name. A callback that throws ends the frame's dispatch. Changes made
  // while callbacks run take effect once the event has gone out.
  void RegisterJoypadCallback(OrvJoypadCallback callback, std::string s);
  void UnregisterJoypadCallback(std::string_view n);

  void OnDeviceAttached(engine::GamepadDevice& device);
  void SendEvent(OrvJoypadEventSource src);

 protected:
  void OnFrame() override;

 private:
  struct PendingChange {
    std::string name;
    OrvJoypadCallback callback;  // empty: unregister
  };

  void FirstFrame();
  // The package's manager: the one beside this on its object, else the world's. Looked up when
  // first needed, not only at the first frame, which a device attached earlier skips.
  engine::GamepadInputManager* Input() const;
  void Refresh(OrvJoypadState& joypad);
  void SendChange(const OrvGamepadBoolState& button, OrvJoypadEventSource down, OrvJoypadEventSource up);
  void ApplyRegistration(std::string name, OrvJoypadCallback callback);
  void ApplyPending();

  std::vector<std::pair<std::string, OrvJoypadCallback>> _joypadHandlers;
  std::vector<OrvJoypadState> _dummyDevice = std::vector<OrvJoypadState>(1);
  std::optional<std::vector<OrvJoypadState>> _joypads;
  OrvJoypadEvent _evt;

  mutable engine::Handle<engine::GamepadInputManager> _input;
  engine::GamepadAttachSubscription _attachSubscription;
  int _dispatchDepth = 0;
  std::vector<PendingChange> _pending;
};

}  // namespace tide
