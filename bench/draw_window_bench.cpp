// The windowed frame of the built-in slice: the lighthouse (its wide backdrop, the keeper, the
// parrot, the crate, the hatch) stepped and drawn with SDL's software renderer at 1280x720 onto
// a surface in memory, the GUI pass through Dear ImGui included. CPU time, one thread.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/world.h"
#include "framework/services/persistent_services.h"
#include "play/game_source.h"
#include "window/game_window.h"

namespace {

using namespace tide;

void BM_WindowedFrame(benchmark::State& state) {
  engine::World world(engine::WorldOptions{.consoleLog = false, .screen = engine::Screen{1280, 720}});
  play::PlayableGame game;
  std::vector<std::string> faults;
  if (!play::ReadGame("", game, faults)) {
    state.SkipWithError("the built-in slice does not read");
    return;
  }
  play::InstallGame(game, world);
  window::GameWindow window(world);
  std::string error;
  if (!window.Open(window::WindowOptions{.offscreen = true, .sound = false}, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  world.OpenScene("Lighthouse");
  for (int i = 0; i < 10; ++i) {
    world.Step(1.0f / 60);
    window.Present(1.0f / 60);
  }
  for (auto _ : state) {
    world.Step(1.0f / 60);
    window.Present(1.0f / 60);
  }
  state.counters["sprites"] = static_cast<double>(window.drawList().items.size());
}
BENCHMARK(BM_WindowedFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
