// Timing for the ratio counters: our work and its bare baseline are timed the same way, in
// the same run, so their ratio holds on a busy machine better than either time alone.
#pragma once

#include <algorithm>
#include <chrono>

namespace tide::bench {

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

}  // namespace tide::bench
