// One look of the content watch at a content folder's files (the slice's, exported): every
// file's modification time and size, as a window's developer session looks four times a second.
// The `ratio` is its time over a bare loop asking the file system for the same times and sizes,
// the two timed in turn; `frame_share` is what looking every 15 frames takes of a frame at 60
// frames a second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "bare_timing.h"
#include "engine/world.h"
#include "play/built_in_slice.h"
#include "play/content_watch.h"
#include "play/game_source.h"
#include "play/trace.h"

namespace {

using namespace tide;

void BM_ContentWatchLook(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tide_watch_bench_" + std::to_string(::getpid()));
  std::vector<std::filesystem::path> paths;
  for (const play::EmbeddedFile& file : play::BuiltInSlice()) {
    const auto path = folder / std::filesystem::path(file.path);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << file.bytes;
    paths.push_back(path);
  }
  play::PlayableGame game;
  std::vector<std::string> faults;
  if (!play::ReadGame(folder.string(), game, faults)) {
    state.SkipWithError("the exported slice does not read");
    std::filesystem::remove_all(folder);
    return;
  }
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  play::Trace trace{play::TraceFormat::Text, engine::LogLevel::Error};
  play::ContentWatch watch(world, trace, folder, game, ContentTypes());
  for (auto _ : state) benchmark::DoNotOptimize(watch.FilesChanged());
  const auto bare = [&paths] {
    std::error_code error;
    for (const auto& path : paths) {
      benchmark::DoNotOptimize(std::filesystem::last_write_time(path, error));
      benchmark::DoNotOptimize(std::filesystem::file_size(path, error));
    }
  };
  const auto [ours, floor] = bench::NsPerCallInTurn([&] { benchmark::DoNotOptimize(watch.FilesChanged()); }, bare, 200);
  state.counters["ratio"] = ours / floor;
  state.counters["us"] = ours / 1000;
  state.counters["files"] = static_cast<double>(watch.files());
  state.counters["frame_share"] = ours / 15 / (1e9 / 60);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ContentWatchLook)->Unit(benchmark::kMicrosecond);

}  // namespace
