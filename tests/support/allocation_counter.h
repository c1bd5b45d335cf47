// Counts heap allocations made on the calling thread while a region is measured. Linking this
// replaces the global allocator, so a program that uses it needs a process of its own.
// C++ allocations are always counted; C allocations (malloc and friends, which is what SDL
// uses) only where the sanitizer does not own malloc itself (see countsMalloc()).
#pragma once

namespace tide::test_support {

struct AllocationCounts {
  long news = 0;
  long mallocs = 0;
};

// Whether mallocs are counted in this build (not under AddressSanitizer).
bool CountsMalloc();

// Starts counting on this thread; returns what was counted before, so regions may nest.
void StartCounting();
// Stops counting on this thread and returns the counts since the last StartCounting.
AllocationCounts StopCounting();

template <class Body>
AllocationCounts AllocationsIn(Body&& body) {
  StartCounting();
  try {
    body();
  } catch (...) {
    StopCounting();
    throw;
  }
  return StopCounting();
}

}  // namespace tide::test_support
