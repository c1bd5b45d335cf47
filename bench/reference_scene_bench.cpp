// What a frame of a scene of this game costs as a whole, against the same arithmetic for the
// same objects over plain arrays (bench/reference_scene.h). Counters: `us`, the frame's
// microseconds; `ratio`, its time over the bare loop's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "reference_scene.h"

namespace {

using tide::bench::BareReferenceScene;
using tide::bench::ReferenceScene;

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

void BM_ReferenceScene(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  ReferenceScene scene(scale);
  BareReferenceScene bare(scale);
  for (auto _ : state) scene.Frame();
  const int calls = std::max(20, 2000 / scale);
  const auto [ours, bareNs] = NsPerCallInTurn([&] { scene.Frame(); },
                                              [&] {
                                                bare.Frame();
                                                benchmark::ClobberMemory();
                                              },
                                              calls);
  benchmark::DoNotOptimize(bare.running);
  state.counters["us"] = ours / 1e3;
  state.counters["bare_us"] = bareNs / 1e3;
  state.counters["ratio"] = ours / bareNs;
}
BENCHMARK(BM_ReferenceScene)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
