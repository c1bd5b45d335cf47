// A gamepad script (--gamepad-script): refused unless it reads as a timeline of gamepad events
// alone, and what is taken played by the pad the runner plugs in, through SDL, the engine's
// gamepad manager and the publisher's joypad layer into the built-in slice and its menus.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "play/pad_script.h"
#include "play/timeline.h"
#include "play_once.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> faults;
  const auto script = tide::play::ParseTimeline(text, "pad.txt", faults);
  if (!script) return 0;
  const std::string refused = tide::play::CheckPadScript(*script, "pad.txt");
  const bool padsOnly = std::all_of(script->events.begin(), script->events.end(),
                                    [](const tide::play::TimelineEvent& e) { return e.what() == "gamepad"; });
  if (refused.empty() != padsOnly) std::abort();
  if (!padsOnly) return 0;
  // Ten seconds of play at most.
  const int frames = std::min(script->lastFrame() + 1, 600);
  if (tide::fuzz::PlayOnce("", text, frames) != 0) std::abort();
  return 0;
}
