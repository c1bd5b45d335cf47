// Proves that a steady frame allocates nothing, over the whole frame loop, and that a log line
// nobody will read allocates nothing either. Counts C++ allocations with a replaced operator
// new, only on the main thread and only while a region is measured.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "engine/capture_log_sink.h"
#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/log_sink.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_runner.h"
#include "framework/debug_log.h"
#include "framework/services/persistent_services.h"
#include "publisher/orvana.h"

namespace tide {
namespace {

template <class Body>
long AllocationsIn(Body&& body) {
  return test_support::AllocationsIn(body).news;
}

class Busy : public engine::Component {
 public:
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
  void OnLateFrame() override { ++frames; }
  void OnPhysicsStep() override { ++frames; }
  void OnGui() override { ++frames; }
};
class Idle : public engine::Component {};

// A step that waits a frame at a time, for ever.
struct Waiting : framework::ActionStep {
  float Run() override {
    isRunning = true;
    return -1;
  }
};

TEST(FrameAllocations, ASteadyFrameAllocatesNothing) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  for (int i = 0; i < 200; ++i) {
    auto& o = world.CreateObject("o");
    o.Add<Busy>();
    o.Add<Idle>();
    o.CreateChild("c").Add<Idle>();
  }
  auto& list = world.CreateObject("List").Add<framework::ActionList>();
  list.AddStep<Waiting>();
  list.Interact();
  auto& routineOwner = world.CreateObject("Routine").Add<Idle>();
  routineOwner.StartRoutine([] { return true; });
  world.Run(5, 0.02f);  // first frames, list started, buffers grown
  EXPECT_EQ(AllocationsIn([&] { world.Run(10, 0.02f); }), 0);
  EXPECT_TRUE(list.IsRunning());
}

// A scene change makes and frees every object of two scenes. Once the world has had room for
// them, what it allocates does not grow with their number: objects and components come from
// the world's pool, and an object keeps its first components inside itself.
TEST(FrameAllocations, ASceneChangeAllocatesNoMoreForMoreObjects) {
  auto allocationsOfAChange = [](int objects) {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    auto build = [objects](engine::Scene& scene) {
      for (int i = 0; i < objects; ++i) {
        auto& o = scene.CreateObject("o");
        o.Add<Busy>();
        o.Add<Idle>();
      }
    };
    world.sceneRegistry().Register("A", 1, build);
    world.sceneRegistry().Register("B", 2, build);
    for (const char* scene : {"A", "B", "A"}) {
      world.OpenScene(scene);
      world.Run(2, 0.02f);
    }
    return AllocationsIn([&] {
      world.OpenScene("B");
      world.Run(2, 0.02f);
    });
  };
  const long few = allocationsOfAChange(10);
  EXPECT_EQ(allocationsOfAChange(1000), few);
}

// The desktop back-end draws its ad button every frame until it is clicked; the frames in
// between allocate nothing, neither the caption nor what the GUI keeps of it.
TEST(FrameAllocations, AFrameWithADesktopAdShowingAllocatesNothing) {
  engine::World world{engine::WorldOptions{.consoleLog = false, .platform = engine::RunningPlatform::Desktop}};
  world.log().AddSink(std::make_shared<engine::CaptureLogSink>());
  Orvana::Bind(world);
  int completed = 0;
  Orvana::ShowAd("{orvana:ad.changescene}", [&] { ++completed; });
  world.Run(3, 0.02f);
  EXPECT_EQ(AllocationsIn([&] { world.Run(10, 0.02f); }), 0);
  auto* gui = world.gui().headless();
  ASSERT_EQ(gui->drawn().size(), 1u);
  EXPECT_EQ(gui->drawn()[0].caption, "Orvana Ad: {orvana:ad.changescene}\n\n(click to complete)");
  ASSERT_TRUE(gui->ClickFirst());
  world.Step(0.02f);
  EXPECT_EQ(completed, 1);
}

TEST(FrameAllocations, ALogLineNobodyReadsAllocatesNothing) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto sink = std::make_shared<engine::CaptureLogSink>();
  world.log().AddSink(sink);
  world.log().enabled(false);
  EXPECT_EQ(AllocationsIn([&] {
              framework::DebugLog::Warning(world, "a line long enough to need the heap for its prefixed text");
              world.log().Warning("a line long enough to need the heap, were it copied into an entry");
            }),
            0);
  world.log().enabled(true);
  world.log().RemoveSink(sink);
  EXPECT_EQ(AllocationsIn([&] {
              framework::DebugLog::Info(world, "a line long enough to need the heap for its prefixed text");
              world.log().Info("a line long enough to need the heap, were it copied into an entry");
            }),
            0);
  EXPECT_TRUE(sink->entries.empty());
}

// The Android back-end's host threads write a line each time the host calls back, to a log
// that is on; a sink that keeps nothing must cost no copy of the line.
TEST(FrameAllocations, ALineToASinkThatKeepsNothingAllocatesNothing) {
  struct KeepsNothing : engine::LogSink {
    size_t lines = 0;
    void Write(const engine::LogLine& line) override { lines += !line.message.empty(); }
  };
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto sink = std::make_shared<KeepsNothing>();
  world.log().AddSink(sink);
  auto& object = world.CreateObject("an object whose name is long enough to need the heap");
  EXPECT_EQ(AllocationsIn([&] {
              world.log().Info("Android completion handler called; its action will run on the main thread");
              world.log().Warning("a line long enough to need the heap, were it copied into an entry", &object);
            }),
            0);
  EXPECT_EQ(sink->lines, 2u);
}

}  // namespace
}  // namespace tide
