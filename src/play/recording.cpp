#include "play/recording.h"

#include <string>

namespace tide::play {

void Recorder::Write(const TimelineEvent& event) {
  const std::string line = event.Text() + '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

}  // namespace tide::play
