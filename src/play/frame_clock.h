#pragma once

#include <atomic>

namespace tide::play {

// The count of a session's frames. The session alone advances it; its trace stamps every line
// with it, from the main thread and from the Android host's threads alike, and it is kept until
// the world's last lines are written after the session has ended.
class FrameClock {
 public:
  int frame() const { return frame_.load(std::memory_order_relaxed); }
  void Begin(int frame) { frame_.store(frame, std::memory_order_relaxed); }

 private:
  std::atomic<int> frame_{0};
};

}  // namespace tide::play
