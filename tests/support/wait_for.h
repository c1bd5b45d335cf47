// Waiting in a test for another thread's progress, with a limit: a regression then fails the
// test with a message instead of hanging the run.
#pragma once

#include <chrono>
#include <thread>

namespace tide::test_support {

// Long enough for a loaded machine under a sanitizer, well inside the suites' time limit.
inline constexpr std::chrono::seconds kWaitLimit{20};

// Calls `ready` until it returns true (true) or the limit has passed (false). `ready` may do
// work of its own each time, such as running a pass.
template <class Ready>
bool WaitFor(Ready&& ready, std::chrono::steady_clock::duration limit = kWaitLimit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace tide::test_support
