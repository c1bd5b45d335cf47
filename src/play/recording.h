#pragma once

#include <cstdio>

#include "play/timeline.h"

namespace tide::play {

// Writes what a session received as a timeline that --replay plays back.
class Recorder {
 public:
  explicit Recorder(std::FILE* out) : out_(out) {}
  void Write(const TimelineEvent& event);

 private:
  std::FILE* out_;
};

}  // namespace tide::play
