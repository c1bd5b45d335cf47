#pragma once

#include <memory>
#include <string>

#include "play/timeline.h"

namespace tide::engine {
class VirtualGamepad;
}

namespace tide::play {

// A gamepad the runner plugs in and plays from a script of the timeline's gamepad events
// (--gamepad-script), frame by frame, as a player's hands would. It is an SDL virtual game
// controller that is not the session's own, so it reaches the game as a real pad does: through
// SDL, the engine's gamepad manager and the publisher's joypad layer, and a recording keeps what
// it did as a real pad's input.
class PadScript {
 public:
  explicit PadScript(Timeline script);
  ~PadScript();
  PadScript(const PadScript&) = delete;
  PadScript& operator=(const PadScript&) = delete;

  // Plays the script's events of this frame. False, with why, when SDL made no gamepad.
  bool Frame(int frame, std::string& why);

 private:
  Timeline script_;
  size_t next_ = 0;
  std::unique_ptr<engine::VirtualGamepad> pad_;
};

// What is wrong with a timeline as a gamepad script (an event that is not a gamepad's), empty
// when nothing is; `name` is the file's, for the message.
std::string CheckPadScript(const Timeline& script, const std::string& name);

}  // namespace tide::play
