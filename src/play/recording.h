#pragma once

#include <cstdio>

#include "play/timeline.h"

namespace tide::play {

// Writes what a session received as a timeline that --replay plays back.
class Recorder {
 public:
  explicit Recorder(std::FILE* out) : out_(out) {}
  void Write(const TimelineEvent& event);
  // The error (an errno) of the first line that did not reach the file, 0 when none.
  int error() const { return error_; }

 private:
  std::FILE* out_;
  int error_ = 0;
};

}  // namespace tide::play
