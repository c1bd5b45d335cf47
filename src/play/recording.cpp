#include "play/recording.h"

#include <cerrno>
#include <string>

namespace tide::play {

void Recorder::Write(const TimelineEvent& event) {
  const std::string line = event.Text() + '\n';
  const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
  if (!written && !error_) error_ = errno ? errno : EIO;
}

}  // namespace tide::play
