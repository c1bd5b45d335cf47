/*
 * Polls gamepads into slots and reports what changed since the previous poll. OnFrame works in two
 * passes: Refresh updates every slot from its device, then each slot is copied into the shared
 * event and SendChange and SendEvent pass its changes to the callbacks. Devices come in through
 * OnDeviceAttached, by subscription or from FirstFrame's scan. The callback table must not change
 * while SendEvent walks it, so changes asked for during a dispatch are queued and applied when the
 * outermost one ends.
 */
#include "publisher/gamepad/orv_joypad_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace tide {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::GamepadDevice;
using Source = OrvJoypadEventSource;

namespace {

// Keeps a resting axis at +0 once negated.
float Negated(float value) { return value == 0.0f ? 0.0f : -value; }

}  // namespace

const std::vector<OrvJoypadState>& OrvJoypadManager::joypads() const {
  // Falls back to the neutral slot for an array not made yet as well as for an empty one, so
  // callers can count on at least one element.
  if (_joypads && !_joypads->empty()) return *_joypads;
  return _dummyDevice;
}

OrvJoypadState OrvJoypadManager::activeJoypad() const {
  const engine::GamepadInputManager* input = Input();
  const GamepadDevice* active = input ? input->activeDevice() : nullptr;
  // Without this check, a null active device would match a slot whose own handle has become null.
  if (active) {
    for (const OrvJoypadState& joypad : joypads())
      if (joypad.device.get() == active) return joypad;
  }
  return _dummyDevice.front();
}

// --- callbacks ---

void OrvJoypadManager::RegisterJoypadCallback(OrvJoypadCallback callback, std::string s) {
  if (_dispatchDepth > 0) {
    // Changing the table under the walk would pull the running callback from under itself.
    world().log().Warning(
        fmt::format("Joypad callback '{}' was registered while joypad events were being sent; it takes effect "
                    "after this event",
                    s),
        &sceneObject());
    // Registrations and removals share one queue and are applied in the order asked for, so the
    // last request for a name wins: register "hud" then unregister "hud" leaves it out.
    _pending.push_back(PendingChange{std::move(s), std::move(callback)});
    return;
  }
  ApplyRegistration(std::move(s), std::move(callback));
}

void OrvJoypadManager::UnregisterJoypadCallback(std::string_view n) {
  if (_dispatchDepth > 0) {
    world().log().Warning(
        fmt::format("Joypad callback '{}' was unregistered while joypad events were being sent; it takes effect "
                    "after this event",
                    n),
        &sceneObject());
    // The null callback marks a removal, which ApplyRegistration recognises.
    _pending.push_back(PendingChange{std::string(n), nullptr});
    return;
  }
  std::erase_if(_joypadHandlers, [&](const auto& entry) { return entry.first == n; });
}

void OrvJoypadManager::ApplyRegistration(std::string name, OrvJoypadCallback callback) {
  if (!callback) {
    std::erase_if(_joypadHandlers, [&](const auto& entry) { return entry.first == name; });
    return;
  }
  auto it = std::find_if(_joypadHandlers.begin(), _joypadHandlers.end(),
                         [&](const auto& entry) { return entry.first == name; });
  if (it != _joypadHandlers.end()) {
    // Overwriting in place is what keeps the order: with "hud" then "game" registered, a new "hud"
    // still runs first.
    it->second = std::move(callback);
  } else {
    _joypadHandlers.emplace_back(std::move(name), std::move(callback));
  }
}

void OrvJoypadManager::ApplyPending() {
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& change : pending) ApplyRegistration(std::move(change.name), std::move(change.callback));
}

void OrvJoypadManager::SendEvent(OrvJoypadEventSource src) {
  // Only the source is set here. The joypad part is whatever OnFrame last copied in, so a direct
  // call from outside a dispatch sends the last slot handled.
  _evt.source = src;
  struct Depth {
    OrvJoypadManager& self;
    explicit Depth(OrvJoypadManager& m) : self(m) { ++self._dispatchDepth; }
    // Being a destructor, this also runs when a callback throws; otherwise the depth would stay
    // above zero and later registrations would be queued for good. With nested sends the depth
    // goes 1, 2, 1, 0, and the queue is applied only at 0, when no walk of the table is left.
    ~Depth() {
      if (--self._dispatchDepth == 0 && !self._pending.empty()) self.ApplyPending();
    }
  } depth(*this);
  for (const auto& [name, callback] : _joypadHandlers) callback(_evt);
}

// --- devices ---

void OrvJoypadManager::OnDeviceAttached(GamepadDevice& device) {
  if (!device.knownType() || !device.supported() || !device.attached()) return;
  if (!_joypads) {
    _joypads.emplace(1);
    _joypads->front().device = device;
    return;
  }
  for (OrvJoypadState& slot : *_joypads) {
    GamepadDevice* held = slot.device.get();
    if (held == &device) {
      Refresh(slot);
      return;
    }
    if (!held || !held->attached()) {
      slot.device = device;
      Refresh(slot);
      return;
    }
  }
  // Added without a Refresh: connected is still false, so the next OnFrame sees it turn true and
  // sends Connected.
  OrvJoypadState added;
  added.device = device;
  _joypads->push_back(added);
}

void OrvJoypadManager::Refresh(OrvJoypadState& joypad) {
  GamepadDevice* device = joypad.device.get();
  // A null handle, a detached device and an unsupported one all count as not connected and take
  // the neutral path below.
  const bool connected = device && device->attached() && device->knownType() && device->supported();
  joypad.connected.Set(connected);
  if (connected) {
    joypad.leftThumbStickX.Set(device->axis(GamepadAxis::LeftStickX));
    // A stick pushed up to 0.75 is stored as -0.75; coming from rest, its difference is 0 -
    // (-0.75) = 0.75.
    joypad.leftThumbStickY.Set(Negated(device->axis(GamepadAxis::LeftStickY)));
    joypad.rightThumbStickX.Set(device->axis(GamepadAxis::RightStickX));
    joypad.rightThumbStickY.Set(Negated(device->axis(GamepadAxis::RightStickY)));
    joypad.dPadX.Set(device->axis(GamepadAxis::DpadX));
    joypad.dPadY.Set(Negated(device->axis(GamepadAxis::DpadY)));
    joypad.buttonA.Set(device->pressed(GamepadButton::A));
    joypad.buttonB.Set(device->pressed(GamepadButton::B));
    joypad.buttonX.Set(device->pressed(GamepadButton::X));
    joypad.buttonY.Set(device->pressed(GamepadButton::Y));
    joypad.leftTrigger.Set(device->pressed(GamepadButton::LeftTrigger));
    joypad.rightTrigger.Set(device->pressed(GamepadButton::RightTrigger));
    joypad.leftShoulder.Set(device->pressed(GamepadButton::LeftBumper));
    joypad.rightShoulder.Set(device->pressed(GamepadButton::RightBumper));
    joypad.dPadWest.Set(device->pressed(GamepadButton::DpadWest));
    joypad.dPadEast.Set(device->pressed(GamepadButton::DpadEast));
    joypad.dPadNorth.Set(device->pressed(GamepadButton::DpadNorth));
    joypad.dPadSouth.Set(device->pressed(GamepadButton::DpadSouth));
    joypad.command.Set(device->pressed(GamepadButton::Command));
    return;
  }
  // Going through Set, not resetting the slot, makes the loss visible as changes: if A was held at
  // disconnection, ButtonAUp follows Disconnected. On the next frame nothing differs, so nothing
  // is sent.
  for (OrvGamepadFloatState* axis : {&joypad.leftThumbStickX, &joypad.leftThumbStickY, &joypad.rightThumbStickX,
                                     &joypad.rightThumbStickY, &joypad.dPadX, &joypad.dPadY})
    axis->Set(0.0f);
  for (OrvGamepadBoolState* button :
       {&joypad.buttonA, &joypad.buttonB, &joypad.buttonX, &joypad.buttonY, &joypad.leftTrigger, &joypad.rightTrigger,
        &joypad.leftShoulder, &joypad.rightShoulder, &joypad.dPadWest, &joypad.dPadEast, &joypad.dPadNorth,
        &joypad.dPadSouth, &joypad.command})
    button->Set(false);
}

// --- the frame ---

engine::GamepadInputManager* OrvJoypadManager::Input() const {
  // A search that finds nothing is not remembered, so the next call looks again.
  if (!_input) {
    _input = sceneObject().Find<engine::GamepadInputManager>();
    if (!_input) _input = world().FindComponent<engine::GamepadInputManager>();
  }
  return _input.get();
}

void OrvJoypadManager::FirstFrame() {
  // Called for its side effect of filling _input, which the rest of this method uses directly.
  Input();
  // Made even when no input manager is found, since OnFrame takes an existing array as the sign
  // that this setup, with its warning, has been done.
  _joypads.emplace();
  _joypads->reserve(4);
  if (!_input) {
    world().log().Warning("OrvJoypadManager found no GamepadInputManager; no gamepad will be read", &sceneObject());
    return;
  }
  _attachSubscription = _input->SubscribeAttached([this](GamepadDevice& device) { OnDeviceAttached(device); });
  // The subscription reports attachments from now on; devices that were already there have to be
  // picked up by this scan.
  for (int i = 0; i < _input->deviceCount(); ++i) OnDeviceAttached(*_input->device(i));
}

void OrvJoypadManager::SendChange(const OrvGamepadBoolState& button, Source down, Source up) {
  if (button.changed) SendEvent(button.state ? down : up);
}

void OrvJoypadManager::OnFrame() {
  if (!_joypads) FirstFrame();
  std::vector<OrvJoypadState>& slots = *_joypads;
  // All slots are refreshed before any callback runs, so a callback reading joypads() sees every
  // slot at the same frame.
  for (size_t j = 0; j < slots.size(); ++j) {
    slots[j].index = static_cast<int32_t>(j);
    Refresh(slots[j]);
  }
  // Walks by index because a callback may attach a device and make the array reallocate. A slot
  // added that way holds no changes yet and sends nothing until the next frame.
  for (size_t j = 0; j < slots.size(); ++j) {
    // Every event of a slot carries this one copy, taken before its first event.
    _evt.joypad = slots[j];
    const OrvJoypadState& pad = _evt.joypad;
    SendChange(pad.connected, Source::Connected, Source::Disconnected);
    SendChange(pad.buttonA, Source::ButtonADown, Source::ButtonAUp);
    SendChange(pad.buttonB, Source::ButtonBDown, Source::ButtonBUp);
    SendChange(pad.buttonX, Source::ButtonXDown, Source::ButtonXUp);
    SendChange(pad.buttonY, Source::ButtonYDown, Source::ButtonYUp);
    SendChange(pad.leftShoulder, Source::LeftShoulderDown, Source::LeftShoulderUp);
    SendChange(pad.rightShoulder, Source::RightShoulderDown, Source::RightShoulderUp);
    SendChange(pad.leftTrigger, Source::LeftTriggerDown, Source::LeftTriggerUp);
    SendChange(pad.rightTrigger, Source::RightTriggerDown, Source::RightTriggerUp);
    SendChange(pad.dPadEast, Source::DpadEastDown, Source::DpadEastUp);
    SendChange(pad.dPadWest, Source::DpadWestDown, Source::DpadWestUp);
    SendChange(pad.dPadNorth, Source::DpadNorthDown, Source::DpadNorthUp);
    SendChange(pad.dPadSouth, Source::DpadSouthDown, Source::DpadSouthUp);
    // Both axes of a stick share one event. The comparison is exact, with no dead zone: 0.50 to
    // 0.51 sends, a stick held at 0.50 does not. The d-pad axes and the command button send no
    // event; callbacks read them from the joypad copy.
    if (pad.leftThumbStickX.difference != 0.0f || pad.leftThumbStickY.difference != 0.0f)
      SendEvent(Source::LeftThumbstick);
    if (pad.rightThumbStickX.difference != 0.0f || pad.rightThumbStickY.difference != 0.0f)
      SendEvent(Source::RightThumbstick);
  }
}

}  // namespace tide
