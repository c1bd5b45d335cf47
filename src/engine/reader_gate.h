#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace tide::engine {

// Lets threads read a shared pointer without taking a lock, and the thread that replaces it
// wait until no reader can still hold the old one. Readers count themselves in on one of
// several counters, each on its own cache line and picked per thread, so that readers on
// different threads do not fight over one line.
//
// A reader: `ReaderGate::Reading reading(gate);` then load the pointer and use it; the reader
// leaves when `reading` goes, thrown out or not.
// The replacing thread: store the new pointer, then `gate.WaitForReaders();`, then free the old.
// Every store and load of the pointer must be sequentially consistent (the default).
class ReaderGate {
 public:
  class Reading {
   public:
    explicit Reading(ReaderGate& gate) : gate_(gate), slot_(Slot()) { gate_.counts_[slot_].readers.fetch_add(1); }
    ~Reading() { gate_.counts_[slot_].readers.fetch_sub(1, std::memory_order_release); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    ReaderGate& gate_;
    size_t slot_;
  };

  // Returns once every reader that came in before the caller's last store has left. Never call
  // it while reading through this gate on the same thread.
  void WaitForReaders() const;

 private:
  static constexpr size_t kSlots = 16;
  // 64 bytes apart, so no two counters share a cache line. Padded rather than over-aligned,
  // which would force the alignment on everything that holds a gate (the log, the world).
  struct Count {
    std::atomic<int> readers{0};
    char apart[64 - sizeof(std::atomic<int>)];
  };
  static size_t Slot();

  // Keeps the first counter off the line of whatever its holder puts before the gate, which
  // every reader may read (a log's switches): a counter shares its line with nothing.
  [[maybe_unused]] char before_[64];
  std::array<Count, kSlots> counts_;
};

}  // namespace tide::engine
