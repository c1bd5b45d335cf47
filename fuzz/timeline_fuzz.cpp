// A timeline file. What reads without a fault is written back event by event, as a recording
// writes it, and must read again to the same events.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> faults;
  const auto timeline = tidewater::ParseTimeline(text, "timeline.txt", faults);
  if (!timeline) {
    if (faults.empty()) std::abort();  // refused without a reason
    return 0;
  }
  if (!faults.empty()) std::abort();

  std::string written;
  for (const auto& event : timeline->events) written += event.Text() + '\n';
  std::vector<std::string> again;
  const auto back = tidewater::ParseTimeline(written, "written.txt", again);
  if (!back || back->events.size() != timeline->events.size()) std::abort();
  for (size_t i = 0; i < back->events.size(); ++i) {
    if (back->events[i].frame != timeline->events[i].frame) std::abort();
    if (back->events[i].words != timeline->events[i].words) std::abort();
  }
  return 0;
}
