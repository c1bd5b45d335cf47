// Saving and loading a game of n moveable objects, each beside its floor: writing the saved
// game against a bare std::to_chars loop over the same fields and names, reading it against a
// simdjson parse of the same text from memory that visits every record. Each reports its time
// over the floor's (`ratio`) and the heap allocations of one save or load (`allocs`).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <charconv>
#include <string>

#include "allocation_counter.h"
#include "bare_timing.h"
#include "engine/number_text.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/save/save_system.h"
#include "framework/services/persistent_services.h"
#include "motion/moveable.h"
#include "motion/remember_moveable.h"

namespace tide {
namespace {

using bench::NsPerCallInTurn;

struct Quay {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  explicit Quay(int64_t n) {
    world.sceneRegistry().Register("Quay", 1, [n](engine::Scene& scene) {
      for (int64_t i = 0; i < n; ++i) {
        auto& crate = scene.CreateObject("Crate");
        crate.Add<Moveable>();
        crate.Add<RememberMoveable>().constantID = static_cast<int>(i + 1);
        crate.transform().position(engine::Vector3(static_cast<float>(i) * 0.25f, 1.5f, -2.0f));
      }
    });
    world.OpenScene("Quay");
  }
  framework::SaveSystem& saves() { return framework::PersistentServices::Get(world).saveSystem(); }
};

template <class F>
long AllocationsOf(F&& f) {
  return test_support::AllocationsIn(f).news;
}

// The same names and numbers as n moveable records, written with std::to_chars (floats with
// the engine's writer, which is std::to_chars where the library has it) into one text.
void BareWrite(int64_t n, std::string& out) {
  static constexpr const char* kNames[] = {"objectID", "savePrevented", "isOn", "trackValue",      "revolutions",
                                           "LocX",     "LocY",          "LocZ", "doEulerRotation", "RotW",
                                           "RotX",     "RotY",          "RotZ", "ScaleX",          "ScaleY",
                                           "ScaleZ",   "inWorldSpace"};
  out.clear();
  char buffer[32];
  for (int64_t i = 0; i < n; ++i) {
    out += "{\"id\":";
    out.append(buffer, std::to_chars(buffer, buffer + 32, i + 1).ptr);
    out += ",\"data\":\"{";
    for (const char* name : kNames) {
      out += "\\\"";
      out += name;
      out += "\\\":";
      out.append(buffer, tide::engine::WriteFloat(buffer, buffer + 32, static_cast<float>(i) * 0.25f).ptr);
      out += ',';
    }
    out += "}\"},";
  }
}

void BM_SaveWrite(benchmark::State& state) {
  const int64_t n = state.range(0);
  Quay quay(n);
  std::string text, bare;
  for (auto _ : state) {
    text = quay.saves().WriteSavedGame();
    benchmark::DoNotOptimize(text.data());
  }
  const auto [oursNs, bareNs] = NsPerCallInTurn([&] { text = quay.saves().WriteSavedGame(); },
                                                [&] {
                                                  BareWrite(n, bare);
                                                  benchmark::DoNotOptimize(bare.data());
                                                },
                                                3);
  state.counters["ratio"] = oursNs / bareNs;
  state.counters["us"] = oursNs / 1e3;
  state.counters["allocs"] = static_cast<double>(AllocationsOf([&] { text = quay.saves().WriteSavedGame(); }));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SaveWrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A parse of the saved game that visits every record's text, as a load must at least.
size_t BareRead(simdjson::ondemand::parser& parser, const simdjson::padded_string& text) {
  size_t bytes = 0;
  auto doc = parser.iterate(text);
  for (auto scene : doc["scenes"]) {
    for (auto record : scene["records"]) {
      std::string_view data;
      if (!record["data"].get_string().get(data)) bytes += data.size();
    }
  }
  return bytes;
}

void BM_SaveRead(benchmark::State& state) {
  const int64_t n = state.range(0);
  Quay quay(n);
  const std::string text = quay.saves().WriteSavedGame();
  for (auto _ : state) benchmark::DoNotOptimize(quay.saves().ReadSavedGame(text, 1));
  simdjson::ondemand::parser parser;
  const simdjson::padded_string padded(text);
  const auto [oursNs, bareNs] = NsPerCallInTurn([&] { quay.saves().ReadSavedGame(text, 1); },
                                                [&] { benchmark::DoNotOptimize(BareRead(parser, padded)); }, 3);
  state.counters["ratio"] = oursNs / bareNs;
  state.counters["us"] = oursNs / 1e3;
  state.counters["allocs"] = static_cast<double>(AllocationsOf([&] { quay.saves().ReadSavedGame(text, 1); }));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SaveRead)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tide
