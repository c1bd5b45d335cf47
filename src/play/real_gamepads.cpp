/*
 * Turns the state of a physical gamepad into timeline event words by comparing snapshots. Each
 * look polls the engine's manager, copies the attached pads except the session's virtual one, and
 * compares the first with the first of the previous look, kept in pads_. Since only differences
 * are reported, the looks must follow one another in frame order.
 */
#include "play/real_gamepads.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/input/gamepad_input_manager.h"
#include "engine/scene_object.h"
#include "play/gamepad_names.h"
#include "publisher/orvana.h"

namespace tide::play {

std::vector<std::vector<std::string>> RealGamepads::Changes(int virtualId) {
  std::vector<std::vector<std::string>> changes;
  auto* holder = Orvana::callbackReceiver();
  auto* manager = holder ? holder->Find<engine::GamepadInputManager>() : nullptr;
  // With no manager pads_ stays as it was, so the next successful look compares with the last
  // known state.
  if (!manager) return changes;
  manager->Poll();
  std::vector<Pad> now;
  for (int i = 0; i < manager->deviceCount(); ++i) {
    engine::GamepadDevice* device = manager->device(i);
    if (!device || !device->attached() || device->instanceId() == virtualId) continue;
    Pad pad{device->instanceId()};
    for (int b = 0; b < engine::kGamepadButtonCount; ++b)
      pad.buttons[b] = device->pressed(static_cast<engine::GamepadButton>(b));
    // Rounding to hundredths keeps stick jitter out of the recording: 0.437 and 0.441 both become
    // 0.44 and give no event.
    for (int a = 0; a < engine::kGamepadAxisCount; ++a)
      pad.axes[a] = std::round(device->axis(static_cast<engine::GamepadAxis>(a)) * 100) / 100;
    now.push_back(pad);
  }
  const Pad* before = pads_.empty() ? nullptr : &pads_.front();
  const Pad* after = now.empty() ? nullptr : &now.front();
  if (after && (!before || before->instanceId != after->instanceId)) changes.push_back({"gamepad", "attach"});
  if (before && !after) changes.push_back({"gamepad", "detach"});
  // A newly followed pad is compared with one at rest, so a button already held when it appears
  // gives a press after the attach.
  if (after) {
    const Pad rest{after->instanceId};
    const Pad& was = before && before->instanceId == after->instanceId ? *before : rest;
    for (int b = 0; b < engine::kGamepadButtonCount; ++b)
      if (after->buttons[b] != was.buttons[b])
        changes.push_back({"gamepad", after->buttons[b] ? "press" : "release",
                           std::string(ButtonName(static_cast<engine::GamepadButton>(b)))});
    for (int a = 0; a < engine::kGamepadAxisCount; ++a) {
      const auto axis = static_cast<engine::GamepadAxis>(a);
      if (after->axes[a] != was.axes[a] && axis != engine::GamepadAxis::DpadX &&
          axis != engine::GamepadAxis::DpadY)  // the d-pad's axes follow its buttons
        changes.push_back({"gamepad", "axis", std::string(AxisName(axis)), fmt::format("{}", after->axes[a])});
    }
  }
  // Replaced last, because before and was may point into the old list.
  pads_ = std::move(now);
  return changes;
}

}  // namespace tide::play
