// `tidewater content check` of the built-in slice (src/play/slice): reading and checking every
// file, with the type table made once (BM_CheckDefaultSlice) and with the table made afresh
// each time, as one run of the command does (BM_RegisterTypesAndCheck). Target: under 50 ms.

#include <benchmark/benchmark.h>

#include <filesystem>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/content/json_text.h"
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

namespace {

// A content document's text read, by its length: an object of N keys (the reader once looked
// each new key up among those before it) and a list N deep followed by a key (it once copied
// the list afresh as the object grew). Each should grow with N alone; the deep one is refused
// past the nesting limit as soon as it is met, whatever N.
void BM_ReadWideObject(benchmark::State& state) {
  std::string text = "{";
  for (int64_t i = 0; i < state.range(0); ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  text += "}";
  for (auto _ : state) {
    tide::engine::Json out;
    std::vector<tide::engine::JsonProblem> problems;
    benchmark::DoNotOptimize(tide::engine::ReadJsonText(text, out, problems));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadWideObject)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_ReadDeepListThenAKey(benchmark::State& state) {
  const auto depth = static_cast<std::size_t>(state.range(0));
  const std::string text = "{\"x\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"objects\":[]}";
  for (auto _ : state) {
    tide::engine::Json out;
    std::vector<tide::engine::JsonProblem> problems;
    benchmark::DoNotOptimize(tide::engine::ReadJsonText(text, out, problems));
  }
}
BENCHMARK(BM_ReadDeepListThenAKey)->Arg(200)->Arg(60000)->Unit(benchmark::kMicrosecond);

}  // namespace
