// `tidewater content check` of the runner's own content (apps/tidewater/content): reading and
// checking every file, with the type table made once (BM_CheckDefaultSlice) and with the table
// made afresh each time, as one run of the command does (BM_RegisterTypesAndCheck). The table
// is every floor's types and the runner's own steps, as the runner registers them. Target: under
// 50 ms.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/system_types.h"
#include "framework/content/game_content.h"
#include "runner_steps.h"

namespace {

const std::filesystem::path kSlice = std::filesystem::path(TIDE_SOURCE_DIR) / "apps" / "tidewater" / "content";

std::shared_ptr<tide::engine::Types> RunnerTypes() {
  auto types = std::make_shared<tide::engine::Types>();
  tide::RegisterAllTypes(*types);
  tidewater::RegisterRunnerTypes(*types);
  return types;
}

void BM_CheckDefaultSlice(benchmark::State& state) {
  const auto types = RunnerTypes();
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
    auto faults = tide::framework::CheckContent(kSlice, RunnerTypes());
    if (!faults.empty()) {
      state.SkipWithError(faults.front().c_str());
      return;
    }
    benchmark::DoNotOptimize(faults);
  }
}
BENCHMARK(BM_RegisterTypesAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace
