// What moveable objects and the save records cost, each against a bare loop written to do the
// same work in the same run. Each benchmark prints `ratio`: its own time over the bare loop's
// (for the record round trips: the document library's time over ours, so higher is better).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bare_timing.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/save/moveable_data.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/scene_store.h"
#include "framework/services/persistent_services.h"
#include "motion/moveable.h"
#include "motion/remember_moveable.h"

namespace {

using namespace tide;
using engine::Vector3;

using tide::bench::NsPerCall;

engine::WorldOptions Quiet() { return engine::WorldOptions{.consoleLog = false}; }

// The bare equivalents: a virtual call per element, each element on the heap, as the engine's
// components are. The calls stay virtual: the compiler is kept from guessing the target here.
#pragma GCC optimize("no-devirtualize-speculatively")
struct BareBase {
  virtual ~BareBase() = default;
  virtual void OnFrame(float now) = 0;
};

// Three change times, three comparisons, nothing running.
struct BareIdle : BareBase {
  float positionChangeTime = 0, rotateChangeTime = 0, scaleChangeTime = 0;
  long running = 0;
  void OnFrame(float) override {
    if (positionChangeTime <= 0 && rotateChangeTime <= 0 && scaleChangeTime <= 0) return;
    ++running;
  }
};

// The placement a bare element writes: like a scene object's, an object of its own.
struct BareTransform {
  Vector3 position{0};
};

// One linear position blend written to the element's placement, with the end test, as a
// running channel does.
struct BareMoving : BareBase {
  float positionChangeTime = 1e9f, positionStartTime = 0;
  float rotateChangeTime = 0, scaleChangeTime = 0;
  Vector3 startPosition{0}, endPosition{10, 1, 2};
  std::unique_ptr<BareTransform> transform = std::make_unique<BareTransform>();
  void OnFrame(float now) override {
    if (positionChangeTime <= 0 && rotateChangeTime <= 0 && scaleChangeTime <= 0) return;
    if (positionChangeTime > 0) {
      if (now < positionStartTime + positionChangeTime) {
        float t = (now - positionStartTime) / positionChangeTime;
        if (t < 0) t = 0;
        transform->position = startPosition + (endPosition - startPosition) * t;
      } else {
        transform->position = endPosition;
        positionChangeTime = 0;
      }
    }
  }
};

// Times frames of `world` and reports them against `bareFrame`; `ratio_above_empty` takes away
// the cost of a frame over no objects first.
template <class Bare>
void TimeFrames(benchmark::State& state, engine::World& world, Bare&& bareFrame, int64_t n) {
  engine::World empty(Quiet());
  world.Run(2, 0.02f);
  empty.Run(2, 0.02f);
  for (auto _ : state) world.Step(0.02f);
  const int calls = static_cast<int>(std::clamp<int64_t>(20'000'000 / std::max<int64_t>(n, 1), 20, 20000));
  // Ours and bare in turn, so that a spell of the machine's other work reaches both.
  const auto [ours, bareNs] = tide::bench::NsPerCallInTurn([&] { world.Step(0.02f); }, bareFrame, calls);
  const double base = NsPerCall([&] { empty.Step(0.02f); }, calls);
  state.counters["ratio"] = ours / bareNs;
  state.counters["ratio_above_empty"] = (ours - base) / bareNs;
  state.SetItemsProcessed(state.iterations() * n);
}

// A frame over n objects with an idle moveable each, against the bare three comparisons per
// element.
void BM_IdleMoveables(benchmark::State& state) {
  const int64_t n = state.range(0);
  engine::World world(Quiet());
  for (int64_t i = 0; i < n; ++i) world.CreateObject("Crate").Add<Moveable>();
  std::vector<std::unique_ptr<BareBase>> bare;
  for (int64_t i = 0; i < n; ++i) bare.push_back(std::make_unique<BareIdle>());
  auto bareFrame = [&] {
    for (auto& b : bare) b->OnFrame(0);
    benchmark::ClobberMemory();
  };
  TimeFrames(state, world, bareFrame, n);
}
BENCHMARK(BM_IdleMoveables)->Arg(1000)->Arg(10000)->Arg(100000);

// A frame over n objects each in a linear world-space translation, against the bare blend of a
// position per element.
void BM_MovingMoveables(benchmark::State& state) {
  const int64_t n = state.range(0);
  engine::World world(Quiet());
  for (int64_t i = 0; i < n; ++i)
    world.CreateObject("Crate").Add<Moveable>().Move(Vector3(10, 1, 2), framework::MoveMethod::Linear, true, 1e9f,
                                                     framework::TransformType::Translate, false, nullptr, false);
  std::vector<std::unique_ptr<BareBase>> bare;
  for (int64_t i = 0; i < n; ++i) bare.push_back(std::make_unique<BareMoving>());
  float now = 0;
  auto bareFrame = [&] {
    now += 0.02f;
    for (auto& b : bare) b->OnFrame(now);
    benchmark::ClobberMemory();
  };
  TimeFrames(state, world, bareFrame, n);
}
BENCHMARK(BM_MovingMoveables)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// Storing and restoring a scene of n moveable records, as a scene change does on leaving and
// returning: every record written, then read and applied.
void BM_SceneStoreRestore(benchmark::State& state) {
  const int64_t n = state.range(0);
  engine::World world(Quiet());
  engine::Scene& scene = world.CreateScene("Harbour");
  for (int64_t i = 0; i < n; ++i) {
    auto& crate = scene.CreateObject("Crate");
    crate.transform().position(Vector3(static_cast<float>(i) * 0.37f, 1.25f, -3.5f));
    crate.transform().eulerDegrees(Vector3(0, static_cast<float>(i % 360), 0));
    auto& moveable = crate.Add<Moveable>();
    crate.Add<RememberMoveable>().constantID = static_cast<int>(i + 1);
    if (i % 4 == 0)
      moveable.Move(Vector3(10, 1, 2), framework::MoveMethod::Linear, true, 5, framework::TransformType::Translate,
                    false, nullptr, false);
  }
  world.Run(2, 0.02f);
  framework::SceneStore& store = framework::PersistentServices::Get(world).sceneStore();
  for (auto _ : state) {
    store.SaveScene(scene);
    store.RestoreScene(scene);
  }
  const double ns = NsPerCall(
      [&] {
        store.SaveScene(scene);
        store.RestoreScene(scene);
      },
      20);
  state.counters["ms"] = ns / 1e6;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SceneStoreRestore)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Opening a first scene of n objects, each with a moveable and its save data, and the frame that
// gives them their first frame, in a new world (freeing it is not timed). `growth` is the cost
// an object at n over the cost an object at 1,000, the small builds timed between the large ones.
// Each build starts with the process's free memory handed back, so that builds of every size
// take their memory fresh from the system, as a first scene does. The thread's CPU time is
// timed: a build of a million objects is long enough to wait for a core on a busy machine.
double SceneBuildNs(int64_t n) {
  malloc_trim(0);
  engine::World world(Quiet());
  world.sceneRegistry().Register("Quay", 1, [n](engine::Scene& scene) {
    for (int64_t i = 0; i < n; ++i) {
      auto& crate = scene.CreateObject("Crate");
      crate.transform().position(Vector3(static_cast<float>(i % 1000) * 0.25f, 1.5f, -2.0f));
      crate.Add<Moveable>();
      crate.Add<RememberMoveable>().constantID = static_cast<int>(i + 1);
    }
  });
  const double start = bench::ThreadCpuNs();
  world.OpenScene("Quay");
  world.Step(0.02f);
  const double ns = bench::ThreadCpuNs() - start;
  benchmark::DoNotOptimize(world.activeScene()->roots().data());
  return ns;
}

void BM_SceneBuild(benchmark::State& state) {
  const int64_t n = state.range(0);
  double best = 1e300, bestSmall = 1e300;
  for (auto _ : state) {
    const double ns = SceneBuildNs(n);
    state.SetIterationTime(ns / 1e9);
    best = std::min(best, ns);
    for (int i = 0; i < 5; ++i) bestSmall = std::min(bestSmall, SceneBuildNs(1000));
  }
  state.counters["ns_per_object"] = best / static_cast<double>(n);
  state.counters["growth"] = (best / static_cast<double>(n)) / (bestSmall / 1000);
}
BENCHMARK(BM_SceneBuild)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// n records like a scene's, in the middle of a game.
std::vector<framework::MoveableData> Records(int64_t n) {
  std::vector<framework::MoveableData> records(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    auto& r = records[static_cast<size_t>(i)];
    const float f = static_cast<float>(i);
    r.objectID = static_cast<int>(1000 + i);
    r.isOn = i % 3 != 0;
    r.trackValue = f / 7.0f;
    r.revolutions = static_cast<int>(i % 5);
    r.LocX = f * 0.37f;
    r.LocY = 1.25f;
    r.LocZ = -3.5f + f / 3.0f;
    r.doEulerRotation = true;
    r.RotY = std::fmod(f * 13.7f, 360.0f);
    r.ScaleX = r.ScaleY = r.ScaleZ = 1.0f + f / 1000.0f;
    r.inWorldSpace = i % 2 == 0;
  }
  return records;
}

// The same records through a document library: each record built as a document field by field,
// written, parsed back into a document and read field by field with type checks.
struct ToDocument {
  nlohmann::json& doc;
  template <class T>
  void operator()(std::string_view name, T& value) {
    doc[std::string(name)] = value;
  }
};
struct FromDocument {
  const nlohmann::json& doc;
  bool ok = true;
  template <class T>
  void operator()(std::string_view name, T& value) {
    auto it = doc.find(std::string(name));
    if (it == doc.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
      if (!it->is_boolean()) ok = false;
    } else {
      if (!it->is_number()) ok = false;
    }
    if (ok) value = it->get<T>();
  }
};

// Writing and reading back n records: ours against the document library's round trip.
void BM_RecordRoundTrip(benchmark::State& state) {
  const int64_t n = state.range(0);
  const auto records = Records(n);
  std::vector<std::string> texts(records.size());
  std::vector<framework::MoveableData> back(records.size());
  auto ours = [&] {
    for (size_t i = 0; i < records.size(); ++i) {
      texts[i].clear();
      framework::RecordSerialiser::Write(records[i], texts[i]);
    }
    for (size_t i = 0; i < records.size(); ++i) framework::RecordSerialiser::Read(texts[i], back[i]);
    benchmark::ClobberMemory();
  };
  auto dom = [&] {
    for (size_t i = 0; i < records.size(); ++i) {
      nlohmann::json doc = nlohmann::json::object();
      ToDocument to{doc};
      const_cast<framework::MoveableData&>(records[i]).Fields(to);
      texts[i] = doc.dump();
    }
    for (size_t i = 0; i < records.size(); ++i) {
      const nlohmann::json doc = nlohmann::json::parse(texts[i], nullptr, false);
      if (doc.is_discarded()) continue;
      framework::MoveableData r;
      FromDocument from{doc};
      r.Fields(from);
      if (from.ok) back[i] = r;
    }
    benchmark::ClobberMemory();
  };
  for (auto _ : state) ours();
  const auto [oursNs, domNs] = tide::bench::NsPerCallInTurn(ours, dom, 20);
  state.counters["ratio"] = domNs / oursNs;
  state.counters["ours_ms"] = oursNs / 1e6;
  state.counters["dom_ms"] = domNs / 1e6;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RecordRoundTrip)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
