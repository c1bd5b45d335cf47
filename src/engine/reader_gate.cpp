#include "engine/reader_gate.h"

#include <thread>

namespace tide::engine {

size_t ReaderGate::Slot() {
  static std::atomic<size_t> next{0};
  thread_local const size_t slot = next.fetch_add(1, std::memory_order_relaxed) % kSlots;
  return slot;
}

void ReaderGate::WaitForReaders() const {
  // A reader that read the old pointer counted itself in before the store (one total order
  // over both), so these loads see it until it leaves.
  for (const Count& count : counts_)
    while (count.readers.load() != 0) std::this_thread::yield();
}

}  // namespace tide::engine
