// What loading a scene from content costs next to what it cannot do without: the JSON library's
// own parse of the same document plus building the same scene in code. A scene of n objects:
// rows of 100, each object with a sprite and a constant ID, and every tenth with an action list
// whose step moves it and a hotspot that runs the list, both referring to it by its path.
//
// BM_ContentLoad/n reads and checks the whole content (parse, check into objects outside any
// world), installs it and opens the scene (a second read of the checked document, into the
// scene); its `ratio` is its time over a parse of the text with nlohmann::json plus building
// the scene in code (BM_ParseAndBuildInCode), the two timed in turn.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bare_timing.h"
#include "content/content.h"
#include "engine/content/types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"
#include "framework/actions/transform_step.h"
#include "framework/content/game_content.h"
#include "framework/scenes/constant_id.h"

namespace {

using namespace tide;

constexpr int kRows = 100;
constexpr int kPerRow = 100;

std::string SceneText(int rowCount = kRows) {
  engine::Json rows = engine::Json::array();
  for (int r = 0; r < rowCount; ++r) {
    engine::Json children = engine::Json::array();
    for (int i = 0; i < kPerRow; ++i) {
      const int n = r * kPerRow + i;
      engine::Json components = engine::Json::array();
      components.push_back({{"type", "SpriteRenderer"}, {"sortingOrder", n % 10}, {"colour", {1, 0.5, 0.25, 1}}});
      components.push_back({{"type", "ConstantId"}, {"constantID", n + 1}});
      if (n % 10 == 0) {
        const std::string path = fmt::format("Row{}/Object{}", r, n);
        components.push_back(
            {{"type", "ActionList"},
             {"actions",
              {{{"type", "TransformStep"}, {"obToMove", path}, {"newVector", {1, 2, 0}}, {"transitionTime", 0.5}}}}});
        components.push_back({{"type", "Hotspot"}, {"useList", path}});
      }
      children.push_back(
          {{"name", fmt::format("Object{}", n)}, {"position", {i * 0.5, 0, 0}}, {"components", std::move(components)}});
    }
    rows.push_back(
        {{"name", fmt::format("Row{}", r)}, {"position", {0, r * 0.5, 0}}, {"children", std::move(children)}});
  }
  engine::Json document = {{"objects", std::move(rows)}};
  return document.dump();
}

// The same scene, in code.
void BuildInCode(engine::Scene& scene, int rowCount = kRows) {
  for (int r = 0; r < rowCount; ++r) {
    auto& row = scene.CreateObject(fmt::format("Row{}", r));
    row.transform().localPosition = engine::Vector3(0, r * 0.5f, 0);
    for (int i = 0; i < kPerRow; ++i) {
      const int n = r * kPerRow + i;
      auto& object = row.CreateChild(fmt::format("Object{}", n));
      object.transform().localPosition = engine::Vector3(i * 0.5f, 0, 0);
      auto& sprite = object.Add<engine::SpriteRenderer>();
      sprite.sortingOrder = n % 10;
      sprite.colour = engine::Colour{1, 0.5f, 0.25f, 1};
      object.Add<framework::ConstantId>().constantID = n + 1;
      if (n % 10 == 0) {
        auto& list = object.Add<framework::ActionList>();
        auto& step = list.AddStep<framework::TransformStep>();
        step.obToMove = engine::Handle<engine::SceneObject>(object);
        step.newVector = engine::Vector3(1, 2, 0);
        step.transitionTime = 0.5f;
        object.Add<framework::Hotspot>().useList = engine::Handle<framework::ActionList>(list);
      }
    }
  }
}

const std::string kGame = R"({"firstScene": "Field",
  "scenes": [{"name": "Field", "buildNumber": 1, "file": "scenes/field.json"}],
  "assets": [{"name": "Mixer", "type": "AudioMixer"}, {"name": "OrvanaSettings", "type": "OrvanaSettings"}]})";

// Each timed whole, the freeing of what it made included (a parsed document's is a good part of
// the library's parse), in the thread's CPU time: a load of a million objects is long enough to
// wait for a core on a busy machine.
double LoadNs(const framework::MemorySource& source, const std::shared_ptr<const engine::Types>& types,
              std::string& fault) {
  const double start = bench::ThreadCpuNs();
  {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    std::vector<std::string> faults;
    auto content = framework::GameContent::Read(source, types, faults);
    if (!content) {
      fault = faults.empty() ? "the content does not read" : faults.front();
      return 0;
    }
    content->Install(world);
    benchmark::DoNotOptimize(world.OpenScene("Field"));
  }
  return bench::ThreadCpuNs() - start;
}

double ParseAndBuildNs(const std::string& text, int rows) {
  const double start = bench::ThreadCpuNs();
  {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    nlohmann::json parsed = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(parsed);
    world.sceneRegistry().Register("Field", 1, [rows](engine::Scene& scene) { BuildInCode(scene, rows); });
    benchmark::DoNotOptimize(world.OpenScene("Field"));
  }
  return bench::ThreadCpuNs() - start;
}

void BM_ContentLoad(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0)) / kPerRow;
  const std::string text = SceneText(rows);
  const framework::MemorySource source({{"game.json", kGame}, {"scenes/field.json", text}});
  const auto types = ContentTypes();
  std::string fault;
  double ours = 1e300, floor = 1e300;
  for (auto _ : state) {
    // Ours and the floor in turn, each keeping its best: a spell of other work reaches both.
    const double ns = LoadNs(source, types, fault);
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      return;
    }
    state.SetIterationTime(ns / 1e9);
    ours = std::min(ours, ns);
    floor = std::min(floor, ParseAndBuildNs(text, rows));
  }
  state.counters["ratio"] = ours / floor;
  state.counters["ms"] = ours / 1e6;
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  state.SetItemsProcessed(state.iterations() * rows * kPerRow);
}
BENCHMARK(BM_ContentLoad)->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ParseAndBuildInCode(benchmark::State& state) {
  const std::string text = SceneText();
  for (auto _ : state) {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    nlohmann::json parsed = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(parsed);
    world.sceneRegistry().Register("Field", 1, [](engine::Scene& scene) { BuildInCode(scene); });
    engine::Scene* scene = world.OpenScene("Field");
    benchmark::DoNotOptimize(scene);
  }
  state.SetItemsProcessed(state.iterations() * kRows * kPerRow);
}
BENCHMARK(BM_ParseAndBuildInCode)->Unit(benchmark::kMillisecond);

// The parts, to see where loading spends its time.
void BM_ParseOnly(benchmark::State& state) {
  const std::string text = SceneText();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_ParseOrderedOnly(benchmark::State& state) {
  const std::string text = SceneText();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Json::parse(text));
}
BENCHMARK(BM_ParseOrderedOnly)->Unit(benchmark::kMillisecond);

void BM_ContentReadAndCheckOnly(benchmark::State& state) {
  const framework::MemorySource source({{"game.json", kGame}, {"scenes/field.json", SceneText()}});
  const auto types = ContentTypes();
  for (auto _ : state) {
    std::vector<std::string> faults;
    benchmark::DoNotOptimize(framework::GameContent::Read(source, types, faults));
  }
}
BENCHMARK(BM_ContentReadAndCheckOnly)->Unit(benchmark::kMillisecond);

void BM_BuildInCodeOnly(benchmark::State& state) {
  for (auto _ : state) {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    world.sceneRegistry().Register("Field", 1, [](engine::Scene& scene) { BuildInCode(scene); });
    benchmark::DoNotOptimize(world.OpenScene("Field"));
  }
}
BENCHMARK(BM_BuildInCodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
