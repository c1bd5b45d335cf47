#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/gamepad_device.h"

namespace tide::play {

// What the player's real gamepads did, as the timeline's gamepad events, so that a recording
// replays them on a virtual gamepad. One virtual gamepad plays them all back: the first real
// one is the one followed.
class RealGamepads {
 public:
  // The changes since the last look, each an event's words ("gamepad press A"). The engine's
  // gamepad manager is brought up to date first, as the frame's step will read it.
  // `virtualId`: the session's own virtual gamepad, which is no real one (-1 for none).
  std::vector<std::vector<std::string>> Changes(int virtualId);

 private:
  struct Pad {
    int instanceId;
    std::array<bool, engine::kGamepadButtonCount> buttons{};
    std::array<float, engine::kGamepadAxisCount> axes{};
  };
  std::vector<Pad> pads_;
};

}  // namespace tide::play
