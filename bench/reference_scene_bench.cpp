// What a frame of a scene of this game costs as a whole, against the same arithmetic for the
// same objects over plain arrays (bench/reference_scene.h). Counters: `us`, the frame's
// microseconds; `ratio`, its time over the bare loop's.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bare_timing.h"
#include "reference_scene.h"

namespace {

using tide::bench::BareReferenceScene;
using tide::bench::NsPerCallInTurn;
using tide::bench::ReferenceScene;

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
