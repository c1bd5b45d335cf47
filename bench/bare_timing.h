// Timing for the ratio counters: our work and its bare baseline are timed the same way, in
// the same run, so their ratio holds on a busy machine better than either time alone.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace tide::bench {

// The calling thread's CPU time in nanoseconds (the kernel's work for it included): for work
// long enough that on a busy machine the thread is sure to wait for a core part of the time,
// which a clock on the wall would count.
inline double ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Nanoseconds per call of `f`, the best of several timed batches.
template <class F>
double NsPerCall(F&& f, int calls) {
  using Clock = std::chrono::steady_clock;
  double best = 1e300;
  for (int round = 0; round < 7; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) f();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
    best = std::min(best, ns);
  }
  return best;
}

// Nanoseconds per call of `ours` and of `bare`, each the best of several batches timed in turn:
// a spell of other work on the machine longer than a batch then reaches both sides, where timing
// all of one side's batches before the other's let it fall on one alone.
template <class A, class B>
std::pair<double, double> NsPerCallInTurn(A&& ours, B&& bare, int calls) {
  using Clock = std::chrono::steady_clock;
  const auto batch = [calls](auto& f) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) f();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
  };
  std::pair<double, double> best{1e300, 1e300};
  for (int round = 0; round < 7; ++round) {
    best.first = std::min(best.first, batch(ours));
    best.second = std::min(best.second, batch(bare));
  }
  return best;
}

}  // namespace tide::bench
