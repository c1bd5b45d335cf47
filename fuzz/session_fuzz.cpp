// A timeline played: every event the runner reads (the pointer, the pad, the pause menu, focus
// and pans, saves and loads, skips, the host's answers) entered into the built-in slice as it
// plays, headless. The run ends as a run ends (played out, quit, or refused for an object the
// content lacks), never failing inside.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "play/timeline.h"
#include "play_once.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> faults;
  const auto timeline = tide::play::ParseTimeline(text, "timeline.txt", faults);
  if (!timeline) return 0;  // the reader's own target covers what it refuses
  // Four seconds of play at most: what a frame's events do shows within them.
  const int frames = std::min(timeline->lastFrame() + 1, 240);
  const int code = tide::fuzz::PlayOnce(text, "", frames);
  if (code != 0 && code != 2) std::abort();
  return 0;
}
