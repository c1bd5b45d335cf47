// What the frame loop, unloading, scene changes and action lists cost, each against a bare loop
// written to do the same work in the same run. Each benchmark prints `ratio`: its own time over
// the bare loop's (for the idle frame: over a frame with no objects).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bare_timing.h"
#include "engine/scene_object.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_runner.h"
#include "framework/services/persistent_services.h"

// Outside the unnamed namespace, so that the compiler cannot list every class that overrides
// these and turn the calls into nothing: the runner's calls cannot be, either.
namespace bare_steps {
struct BareStep {
  virtual ~BareStep() = default;
  virtual void AssignValues(std::vector<int>& parameters) { (void)parameters; }
  virtual float Run() { return 0; }
  virtual int End() { return -1; }  // -1: the next one
  bool isRunning = false;
};
// A class of its own, as the engine's steps are, so the calls have more than one target.
struct BareTrivialStep : BareStep {
  void AssignValues(std::vector<int>& parameters) override { (void)parameters; }
  float Run() override { return 0; }
  int End() override { return -1; }
};

}  // namespace bare_steps

namespace {

using namespace tide;
using Clock = std::chrono::steady_clock;

using tide::bench::NsPerCall;

int CallsFor(int64_t count) { return static_cast<int>(std::max<int64_t>(20, 2'000'000 / std::max<int64_t>(count, 1))); }

class Idle : public engine::Component {};
class Ticking : public engine::Component {
 public:
  long ticks = 0;

 protected:
  void OnFrame() override { ++ticks; }
};

// The bare equivalents: a virtual call per element, each element on the heap. The calls stay
// virtual, as the engine's must: the compiler is kept from guessing the target in this file.
#pragma GCC optimize("no-devirtualize-speculatively")
struct BareBase {
  virtual ~BareBase() = default;
  virtual void OnFrame() {}
  virtual void OnDestroyed() {}
};
struct BareTicking : BareBase {
  long ticks = 0;
  void OnFrame() override { ++ticks; }
};
struct BareObject {
  std::string name;
  std::vector<std::unique_ptr<BareBase>> components;
};

engine::WorldOptions Quiet() { return engine::WorldOptions{.consoleLog = false}; }

// A frame over objects whose one component has no per-frame hook, against a frame over none.
void BM_IdleFrame(benchmark::State& state) {
  engine::World world(Quiet());
  for (int64_t i = 0; i < state.range(0); ++i) world.CreateObject("o").Add<Idle>();
  engine::World empty(Quiet());
  world.Run(2, 0.02f);
  empty.Run(2, 0.02f);
  for (auto _ : state) world.Step(0.02f);
  const int calls = 20000;
  state.counters["ratio"] = NsPerCall([&] { world.Step(0.02f); }, calls) / NsPerCall([&] { empty.Step(0.02f); }, calls);
}
BENCHMARK(BM_IdleFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// A frame over objects whose one component has OnFrame, against a bare virtual loop.
void BM_TickingFrame(benchmark::State& state) {
  const int64_t n = state.range(0);
  engine::World world(Quiet());
  for (int64_t i = 0; i < n; ++i) world.CreateObject("o").Add<Ticking>();
  world.Run(2, 0.02f);
  std::vector<std::unique_ptr<BareBase>> bare;
  for (int64_t i = 0; i < n; ++i) bare.push_back(std::make_unique<BareTicking>());
  auto bareFrame = [&] {
    for (auto& b : bare) b->OnFrame();
    benchmark::ClobberMemory();
  };
  for (auto _ : state) world.Step(0.02f);
  const int calls = CallsFor(n);
  const double ours = NsPerCall([&] { world.Step(0.02f); }, calls);
  state.counters["ratio"] = ours / NsPerCall(bareFrame, calls);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TickingFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// Closing a scene of n objects (one component each) and the frame that frees them, against
// calling each bare component's destroyed hook and freeing the bare objects.
void BM_Unload(benchmark::State& state) {
  const int64_t n = state.range(0);
  double ours = 0, bare = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    engine::World world(Quiet());
    engine::Scene& scene = world.CreateScene("Level");
    for (int64_t i = 0; i < n; ++i) scene.CreateObject("o").Add<Idle>();
    world.Step(0.02f);
    auto start = Clock::now();
    world.CloseScene(scene);
    world.Step(0.02f);
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(t);
    ours += t;

    std::vector<std::unique_ptr<BareObject>> objects;
    for (int64_t i = 0; i < n; ++i) {
      auto o = std::make_unique<BareObject>();
      o->name = "o";
      o->components.push_back(std::make_unique<BareBase>());
      objects.push_back(std::move(o));
    }
    start = Clock::now();
    for (auto& o : objects)
      for (auto& c : o->components) c->OnDestroyed();
    objects.clear();
    bare += std::chrono::duration<double>(Clock::now() - start).count();
    ++rounds;
  }
  state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_Unload)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A scene change: the open scene of n objects closes, a new one of n objects is built, its
// components are created and enabled, and a few lookups by type run, as the framework's do.
// Against building and freeing the same number of bare objects.
class Service : public engine::Component {
 public:
  int created = 0;

 protected:
  void OnCreated() override { ++created; }
};
class Marker : public engine::Component {
 protected:
  void OnEnabled() override {}
};

void BM_SceneChange(benchmark::State& state) {
  const int64_t n = state.range(0);
  engine::World world(Quiet());
  auto build = [n](engine::Scene& scene) {
    scene.CreateObject("Services").Add<Service>();
    for (int64_t i = 1; i < n; ++i) scene.CreateObject("o").Add<Marker>();
  };
  world.sceneRegistry().Register("A", 1, build);
  world.sceneRegistry().Register("B", 2, build);
  bool flip = false;
  auto change = [&] {
    world.OpenScene(flip ? "A" : "B");
    flip = !flip;
    benchmark::DoNotOptimize(world.FindComponent<Service>());
    // Absent: answered without a walk, no class the world holds being a Ticking.
    benchmark::DoNotOptimize(world.FindComponent<Ticking>());
    world.Step(0.02f);
  };
  auto bareChange = [&, objects = std::vector<std::unique_ptr<BareObject>>()]() mutable {
    for (auto& o : objects)
      for (auto& c : o->components) c->OnDestroyed();
    objects.clear();
    for (int64_t i = 0; i < n; ++i) {
      auto o = std::make_unique<BareObject>();
      o->name = "o";
      o->components.push_back(std::make_unique<BareBase>());
      o->components.back()->OnFrame();
      objects.push_back(std::move(o));
    }
    benchmark::ClobberMemory();
  };
  for (auto _ : state) change();
  const int calls = CallsFor(n * 20);
  // Ours and bare in turn, so that a spell of the machine's other work reaches both: a change of
  // 100,000 objects is bound by memory, which the machine's other work shares.
  const auto [ours, bare] = tide::bench::NsPerCallInTurn(change, bareChange, calls);
  state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_SceneChange)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// An action list of 1,000 steps that each end at once, run through in one pass, against a
// bare loop that makes the same three virtual calls per step as the runner must: hand the step
// its values, run it, and ask it which step follows.
using bare_steps::BareStep;
using bare_steps::BareTrivialStep;

// The engine's step of the same kind: a class of its own, so the runner's calls are virtual.
class TrivialStep : public framework::ActionStep {
 public:
  void AssignValues(framework::ParameterList& parameters) override { (void)parameters; }
  float Run() override { return 0; }
  framework::NextStep End(const framework::StepList& actions) override {
    (void)actions;
    return endAction;
  }
};

void BM_ActionList(benchmark::State& state) {
  const int64_t n = state.range(0);
  engine::World world(Quiet());
  auto& list = world.CreateObject("List").Add<framework::ActionList>();
  for (int64_t i = 0; i < n; ++i) list.AddStep<TrivialStep>();
  auto& runner = framework::PersistentServices::Get(world).runner();
  auto run = [&] {
    runner.Run(list);
    runner.Process();
  };
  std::vector<std::unique_ptr<BareStep>> bare;
  for (int64_t i = 0; i < n; ++i) bare.push_back(std::make_unique<BareTrivialStep>());
  std::vector<int> parameters;
  auto bareRun = [&] {
    for (size_t i = 0; i < bare.size();) {
      BareStep& step = *bare[i];
      step.isRunning = false;
      step.AssignValues(parameters);
      if (step.Run() != 0) break;
      step.isRunning = false;
      const int next = step.End();
      i = next < 0 ? i + 1 : static_cast<size_t>(next);
    }
    benchmark::ClobberMemory();
  };
  for (auto _ : state) run();
  const int calls = CallsFor(n);
  state.counters["ratio"] = NsPerCall(run, calls) / NsPerCall(bareRun, calls);
}
BENCHMARK(BM_ActionList)->Arg(1000);

}  // namespace
