#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/running_platform.h"
#include "play/timeline.h"

namespace tide::play {

// What a run depended on, at the head of its recording: a recording is a bug report, and a
// replay under other settings would give another trace. The header's lines are comments to
// the timeline's reader ("#@ platform desktop"), so any reader of timelines reads a recording.
struct RecordingHeader {
  // 1: a recording made before recordings said what they ran under (no header at all).
  static constexpr int kFormat = 2;

  int format = kFormat;
  std::string runner;  // the version of the library that recorded it
  std::string platform;
  std::string step;     // seconds per frame, in the shortest text that reads back the same
  std::string content;  // ContentDigest of what was played
};

// The header for a run with these settings.
RecordingHeader HeaderFor(engine::RunningPlatform platform, double step, std::string content);
std::string HeaderText(const RecordingHeader& header);
// The header at the top of a recording's text; format 1 when there is none. Fields it does not
// have stay empty.
RecordingHeader ReadHeader(std::string_view text);

// Whether a recording may be replayed by a run with the settings `run`: empty when it may, else
// the reason, naming both values ("recorded on platform desktop; this run is on ios"). `notes`
// gets what a person should know that does not stop it (an older format, another version).
std::string CheckReplay(const RecordingHeader& recorded, const RecordingHeader& run, std::vector<std::string>& notes);

std::string_view PlatformName(engine::RunningPlatform platform);

// The first frame at which a recording took changed content into its game (Recorder::Reloaded),
// with the files it names; nothing when it never did.
struct RecordedReload {
  int frame = 0;
  std::string files;
};
std::optional<RecordedReload> FirstReload(std::string_view text);

// Writes what a session received as a timeline that --replay plays back, after its header.
class Recorder {
 public:
  explicit Recorder(std::FILE* out) : out_(out) {}
  void Header(const RecordingHeader& header);
  void Write(const TimelineEvent& event);
  // Marks the frame at whose start changed content files were taken into the running game:
  // what the recording holds from then on ran on content its header does not name.
  void Reloaded(int frame, const std::vector<std::string>& files, const std::string& content);
  // The error (an errno) of the first line that did not reach the file, 0 when none.
  int error() const { return error_; }

 private:
  std::FILE* out_;
  int error_ = 0;
};

}  // namespace tide::play
