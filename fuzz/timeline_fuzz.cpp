// A timeline file's text: read whole, or refused with its faults. What reads holds only events
// the runner knows, in frame order, and written out as lines it reads back the same. Read as a
// recording (what --replay reads first), its header and its first reload mark read as well: a
// mark's frame is never below nought, and its files are one line.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "play/recording.h"
#include "play/timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> notes;
  const tide::play::RecordingHeader run = tide::play::HeaderFor(tide::engine::RunningPlatform::Desktop, 1.0 / 60, "c");
  const std::string refused = tide::play::CheckReplay(tide::play::ReadHeader(input), run, notes);
  if (const auto reload = tide::play::FirstReload(input);
      reload && (reload->frame < 0 || reload->files.find('\n') != std::string::npos))
    std::abort();
  (void)refused;

  std::vector<std::string> faults;
  const auto timeline = tide::play::ParseTimeline(input, "timeline.txt", faults);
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
