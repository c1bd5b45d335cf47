// `tidewater content check` of the built-in slice (src/play/slice): reading and checking every
// file, with the type table made once (BM_CheckDefaultSlice) and with the table made afresh
// each time, as one run of the command does (BM_RegisterTypesAndCheck). Target: under 50 ms.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/content.h"
#include "framework/content/game_content.h"

namespace {

const std::filesystem::path kSlice = std::filesystem::path(TIDE_SOURCE_DIR) / "src" / "play" / "slice";

void BM_CheckDefaultSlice(benchmark::State& state) {
  const auto types = tide::BuildContentTypes();
  for (auto _ : state) {
    auto faults = tide::framework::CheckContent(kSlice, types);
    if (!faults.empty()) {
      state.SkipWithError(faults.front().c_str());
      return;
    }
    benchmark::DoNotOptimize(faults);
  }
}
BENCHMARK(BM_CheckDefaultSlice)->Unit(benchmark::kMillisecond);

void BM_RegisterTypesAndCheck(benchmark::State& state) {
  for (auto _ : state) {
    auto faults = tide::framework::CheckContent(kSlice, tide::BuildContentTypes());
    if (!faults.empty()) {
      state.SkipWithError(faults.front().c_str());
      return;
    }
    benchmark::DoNotOptimize(faults);
  }
}
BENCHMARK(BM_RegisterTypesAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace
