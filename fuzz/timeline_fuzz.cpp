// A timeline file's text: read whole, or refused with its faults. What reads holds only events
// the runner knows, in frame order, and written out as lines it reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "play/timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> faults;
  const auto timeline =
      tide::play::ParseTimeline(std::string_view(reinterpret_cast<const char*>(data), size), "timeline.txt", faults);
  if (!timeline) {
    if (faults.empty()) std::abort();  // refused without a reason
    return 0;
  }
  std::string text;
  int frame = 0;
  for (const auto& event : timeline->events) {
    if (event.frame < frame || event.frame > tide::play::kLastTimelineFrame || !tide::play::CheckEvent(event).empty())
      std::abort();
    frame = event.frame;
    text += event.Text() + "\n";
  }
  std::vector<std::string> again;
  const auto back = tide::play::ParseTimeline(text, "timeline.txt", again);
  if (!back || back->events.size() != timeline->events.size()) std::abort();
  for (std::size_t i = 0; i < back->events.size(); ++i)
    if (back->events[i].frame != timeline->events[i].frame || back->events[i].words != timeline->events[i].words)
      std::abort();
  return 0;
}
