// One headless frame of a play session: the built-in slice's harbour with n idle objects added
// (sprites, hotspots with a sprite, objects with save data and a sprite, and bare objects with
// no components; nothing moves), stepped as the runner steps it with no window and no input:
// the frame begun, the world's step, the frame ended. The `ratio` is its time over the same frame
// with no objects added, the two timed in turn: an idle object should cost a frame nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bare_timing.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "framework/actions/hotspot.h"
#include "framework/menus/menu_gui.h"
#include "framework/services/persistent_services.h"
#include "motion/remember_moveable.h"
#include "motion/remember_visibility.h"
#include "play/game_source.h"
#include "play/host_driver.h"
#include "play/session.h"
#include "play/trace.h"

namespace {

using namespace tide;

constexpr float kStep = 1.0f / 60;

// A host that is never asked anything: the benchmark plays no timeline.
class SilentHost : public play::HostDriver {
 public:
  void AdComplete() override {}
  void Volume(float, float) override {}
  void Review(bool) override {}
  void Experiment(const std::string&, const std::string&) override {}
};

class SessionRig {
 public:
  SessionRig(const play::PlayableGame& game, int64_t idle) {
    play::InstallGame(game, world_);
    session_ = std::make_unique<play::Session>(world_, game.content->types(), trace_, host_, nullptr);
    framework::PersistentServices::Get(world_).sceneObject().Add<framework::MenuGui>();
    engine::Scene* scene = world_.OpenScene(game.firstScene);
    for (int64_t i = 0; i < idle; ++i) {
      engine::SceneObject& object = scene->CreateObject("Idle");
      object.transform().position(
          engine::Vector3(static_cast<float>(i % 40) * 0.4f - 8, static_cast<float>(i / 40 % 25) * 0.4f - 5, 0));
      switch (i % 4) {
        case 0:
          object.Add<engine::SpriteRenderer>();
          break;
        case 1:
          object.Add<framework::Hotspot>();
          object.Add<engine::SpriteRenderer>();
          break;
        case 2:
          object.Add<RememberMoveable>().constantID = static_cast<int>(i + 1);
          object.Add<RememberVisibility>().constantID = static_cast<int>(i + 1);
          object.Add<engine::SpriteRenderer>();
          break;
        default:
          break;  // no components at all
      }
    }
    for (int i = 0; i < 10; ++i) Frame();
  }

  size_t roots() const { return world_.activeScene() ? world_.activeScene()->roots().size() : 0; }

  void Frame() {
    session_->BeginFrame(frame_++);
    world_.Step(kStep);
    session_->EndFrame();
  }

 private:
  engine::World world_{engine::WorldOptions{.consoleLog = false}};
  play::Trace trace_{play::TraceFormat::Text, engine::LogLevel::Error};
  SilentHost host_;
  std::unique_ptr<play::Session> session_;
  int frame_ = 0;
};

void BM_SessionFrame(benchmark::State& state) {
  play::PlayableGame game;
  std::vector<std::string> faults;
  if (!play::ReadGame("", game, faults)) {
    state.SkipWithError("the built-in slice does not read");
    return;
  }
  SessionRig idle(game, state.range(0));
  SessionRig bare(game, 0);
  for (auto _ : state) idle.Frame();
  const auto [ours, floor] = bench::NsPerCallInTurn([&] { idle.Frame(); }, [&] { bare.Frame(); }, 200);
  state.counters["ratio"] = ours / floor;
  state.counters["us"] = ours / 1000;
  state.counters["roots"] = static_cast<double>(idle.roots());
}
BENCHMARK(BM_SessionFrame)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
