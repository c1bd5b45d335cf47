#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tide::play {

// One thing a session receives, at the start of a frame. The text form is a line of the
// timeline file: "<frame> <what> <arguments...>", e.g. "120 press Quay/Crate",
// "3 gamepad press A", "40 host ad-complete".
struct TimelineEvent {
  int frame = 0;
  std::vector<std::string> words;  // what, then its arguments
  int line = 0;                    // in its file, for messages; 0 when made while playing

  std::string_view what() const { return words.empty() ? std::string_view() : std::string_view(words[0]); }
  std::string Text() const;
};

// The last frame a timeline may name: over four and a half hours at 60 frames a second, and
// far enough from an int's end that the frame after it is one too.
inline constexpr int kLastTimelineFrame = 1'000'000;

// Events in frame order (events of one frame keep their order in the file).
struct Timeline {
  std::vector<TimelineEvent> events;
  int lastFrame() const { return events.empty() ? 0 : events.back().frame; }
};

// Reads a timeline's text. Every fault is listed ("timeline.txt:4: unknown event 'jump'"),
// and nothing is returned when there is one. Frames run from 0 to kLastTimelineFrame.
std::optional<Timeline> ParseTimeline(std::string_view text, std::string_view fileName,
                                      std::vector<std::string>& faults);
// The same reading, keeping the lines that read whatever the faults of others: what a check
// looks over further (the objects the good lines name).
Timeline ReadTimelineLines(std::string_view text, std::string_view fileName, std::vector<std::string>& faults);

// Whether an event is one the runner knows, with the right arguments; empty when it is.
std::string CheckEvent(const TimelineEvent& event);

}  // namespace tide::play
