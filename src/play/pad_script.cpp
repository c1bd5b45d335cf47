/*
 * Plays a timeline of gamepad events on a virtual gamepad: Frame, called with rising frame
 * numbers, moves a cursor through the script and applies the events due, and CheckPadScript tells
 * beforehand whether a script holds anything else.
 */
#include "play/pad_script.h"

#include <fmt/format.h>

#include "engine/input/virtual_gamepad.h"
#include "engine/number_text.h"
#include "play/gamepad_names.h"

namespace tide::play {

PadScript::PadScript(Timeline script) : script_(std::move(script)) {}

PadScript::~PadScript() = default;

bool PadScript::Frame(int frame, std::string& why) {
  bool made = true;
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame; ++next_) {
    const TimelineEvent& event = script_.events[next_];
    // Events of frames that were jumped over are dropped, not caught up: going from frame 5 to 10
    // passes an event of frame 7 without effect.
    if (event.frame < frame) continue;
    const std::string& action = event.words[1];
    if (action == "attach") {
      if (pad_ && pad_->attached()) continue;
      pad_ = std::make_unique<engine::VirtualGamepad>("Player's Gamepad");
      if (!pad_->attached()) {
        why = "SDL made no virtual gamepad: " + pad_->error();
        // The loop goes on after a failed attach, so the cursor still passes this frame's events.
        made = false;
      }
      continue;
    }
    // Input before an attach or after a detach is ignored.
    if (!pad_ || !pad_->attached()) continue;
    if (action == "detach") {
      pad_->Detach();
    } else if (action == "press" || action == "release") {
      pad_->Set(*ButtonNamed(event.words[2]), action == "press");
    } else if (action == "axis") {
      float value = 0;
      engine::ReadWholeFloat(event.words[3], value);
      pad_->SetAxis(*AxisNamed(event.words[2]), value);
    }
  }
  return made;
}

std::string CheckPadScript(const Timeline& script, const std::string& name) {
  for (const TimelineEvent& event : script.events)
    if (event.what() != "gamepad")
      return fmt::format("{}:{}: a gamepad script holds gamepad events only, not '{}'", name, event.line, event.what());
  return {};
}

}  // namespace tide::play
