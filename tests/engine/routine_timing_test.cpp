/*
 * Checks where in a frame a routine resumes. One component writes each per-frame hook into a trace
 * and the routines write their own names into the same trace, so a single ordered list shows both.
 * The fixture creates the world, the trace and the component and joins them, and each test clears
 * the trace before the frames it compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace tide::engine {
namespace {

// Writes down the frame's moments, and lets a test start routines from it.
struct Recorder : Component {
  std::vector<std::string>* trace = nullptr;
  void OnFrame() override { trace->push_back("frame"); }
  void OnLateFrame() override { trace->push_back("late"); }
  void OnGui() override { trace->push_back("gui"); }
};

struct RoutineTimingTest : ::testing::Test {
  World world{WorldOptions{.consoleLog = false}};
  std::vector<std::string> trace;
  Recorder& recorder = world.CreateObject("Recorder").Add<Recorder>();
  RoutineTimingTest() { recorder.trace = &trace; }

  // The closure owns its countdown, hence mutable. A count of 2 records the name twice and returns
  // true, then false; a count of 1 ends on its first call.
  Routine Steps(std::string name, int count) {
    return [this, name, left = count]() mutable {
      trace.push_back(name);
      return --left > 0;
    };
  }
};

TEST_F(RoutineTimingTest, EachTimingResumesAtItsPlaceInTheFrame) {
  world.Step(0.1f);
  trace.clear();
  recorder.StartRoutine(Steps("after", 2));
  recorder.StartRoutine(Steps("end", 2), RoutineTiming::EndOfFrame);
  EXPECT_TRUE(trace.empty());
  world.Step(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"frame", "after", "late", "gui", "end"}));
  trace.clear();
  world.Step(0.1f);
  world.Step(0.1f);  // both have ended
  EXPECT_EQ(trace, (std::vector<std::string>{"frame", "after", "late", "gui", "end", "frame", "late", "gui"}));
}

TEST_F(RoutineTimingTest, AFirstStepNowRunsInsideTheCallAndTheRestAtTheirTiming) {
  world.Step(0.1f);
  trace.clear();
  recorder.StartRoutineNow(Steps("now", 2), RoutineTiming::EndOfFrame);
  EXPECT_EQ(trace, std::vector<std::string>{"now"});
  recorder.StartRoutineNow(Steps("once", 1));  // done after its first step: never queued
  trace.clear();
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"frame", "late", "gui", "now", "frame", "late", "gui"}));
}

TEST_F(RoutineTimingTest, StoppingARoutineWhileItWaitsForTheEndOfTheFrameEndsIt) {
  // Five steps leave the routine unfinished after one frame, so its absence from the second trace
  // comes from the stop and not from running out.
  recorder.StartRoutine(Steps("end", 5), RoutineTiming::EndOfFrame);
  world.Step(0.1f);
  recorder.StopRoutines();
  trace.clear();
  world.Step(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"frame", "late", "gui"}));
}

}  // namespace
}  // namespace tide::engine
