#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/wait_for.h"

#include "engine/audio.h"
#include "engine/capture_log_sink.h"
#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/log.h"
#include "engine/log_sink.h"
#include "engine/quaternion.h"
#include "engine/object.h"
#include "engine/rect.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

using test_support::WaitFor;

TEST(NumberText, PrintsTheShortestRoundTripForm) {
  EXPECT_EQ(NumberText(0.2f), "0.2");
  EXPECT_EQ(NumberText(1.0f), "1");
  EXPECT_EQ(NumberText(1.25f), "1.25");
  EXPECT_EQ(NumberText(-80.0f), "-80");
}

TEST(Log, SwitchedOffItWritesNothingAndAttachesContextNames) {
  World world{WorldOptions{.consoleLog = false}};
  auto sink = std::make_shared<CaptureLogSink>();
  world.log().AddSink(sink);
  auto& object = world.CreateObject("Lantern");
  world.log().Warning("lit", &object);
  world.log().enabled(false);
  world.log().Error("silent");
  world.log().alwaysOn(true);
  world.log().Info("kept on");
  EXPECT_TRUE(world.log().enabled());
  ASSERT_EQ(sink->entries.size(), 2u);
  EXPECT_EQ(sink->entries[1].message, "kept on");
  EXPECT_EQ(sink->entries[0].level, LogLevel::Warning);
  EXPECT_EQ(sink->entries[0].context, "Lantern");
}

// A trace must see what a shipped game does with its log switched off: the tap hears every line,
// marked when the switch was off, and callers that check wanted() still build their lines.
TEST(Log, TheTapHearsLinesBeneathTheSwitchAndMarksThem) {
  World world{WorldOptions{.consoleLog = false}};
  auto sink = std::make_shared<CaptureLogSink>();
  world.log().AddSink(sink);
  struct Tap : LogSink {
    std::vector<std::pair<std::string, bool>> lines;
    void Write(const LogLine& line) override { lines.emplace_back(std::string(line.message), line.switchedOff); }
  } tap;
  world.log().Tap(&tap);
  world.log().Info("on");
  world.log().enabled(false);
  EXPECT_TRUE(world.log().wanted());
  world.log().Error("off");
  world.log().Tap(nullptr);
  EXPECT_FALSE(world.log().wanted());
  world.log().Info("untapped");
  EXPECT_EQ(tap.lines, (std::vector<std::pair<std::string, bool>>{{"on", false}, {"off", true}}));
  ASSERT_EQ(sink->entries.size(), 1u);  // the sinks still obey the switch
  EXPECT_EQ(sink->entries[0].message, "on");
}

// Sinks are read without a lock while other threads write: a removed sink must hear nothing
// once RemoveSink has returned, and one added meanwhile must hear every later line.
TEST(Log, SinksComeAndGoWhileAnotherThreadWrites) {
  struct Counting : LogSink {
    std::atomic<int> lines{0};
    void Write(const LogLine& line) override {
      if (line.message == "from the thread") lines.fetch_add(1, std::memory_order_relaxed);
    }
  };
  Log log;
  auto first = std::make_shared<Counting>();
  log.AddSink(first);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop.load(std::memory_order_relaxed)) log.Info("from the thread");
  });
  const bool firstHeard = WaitFor([&] { return first->lines.load() >= 100; });
  auto second = std::make_shared<Counting>();
  log.AddSink(second);
  log.RemoveSink(first);
  int heardByFirst = first->lines.load();
  const bool secondHeard = firstHeard && WaitFor([&] { return second->lines.load() >= 100; });
  stop = true;
  writer.join();
  ASSERT_TRUE(firstHeard) << "the writing thread's lines never reached the first sink";
  ASSERT_TRUE(secondHeard) << "the writing thread's lines never reached the sink added meanwhile";
  EXPECT_EQ(first->lines.load(), heardByFirst);
  log.Info("from the thread");
  EXPECT_EQ(first.use_count(), 1);
}

// A sink that throws out of a line must not leave its writer counted in, or the next change of
// sinks waits for a reader that is long gone.
TEST(Log, ASinkThatThrowsDoesNotHoldUpTheNextSinkChange) {
  struct Throwing : LogSink {
    void Write(const LogLine&) override { throw std::runtime_error("disk full"); }
  };
  Log log;
  auto throwing = std::make_shared<Throwing>();
  log.AddSink(throwing);
  EXPECT_THROW(log.Info("a line"), std::runtime_error);
  log.RemoveSink(throwing);  // returns only once no writer is counted in
  EXPECT_EQ(throwing.use_count(), 1);
}

// Host threads writing to a log no sink was ever attached to: once the early lines are kept the
// rest are dropped (and not even built, since the log says it wants none), and a sink attached
// while they write still gets exactly the early lines and then every later line.
TEST(Log, LinesPastTheEarlyOnesWithNoSinkAreDroppedWhileThreadsWrite) {
  Log log;
  EXPECT_TRUE(log.wanted());
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&] {
      while (!stop.load(std::memory_order_relaxed)) log.Info("from a host thread");
    });
  const bool dropping = WaitFor([&] { return !log.wanted(); });
  struct Keeping : LogSink {
    std::mutex mutex;
    std::vector<std::string> lines;
    void Write(const LogLine& line) override {
      std::lock_guard lock(mutex);
      lines.emplace_back(line.message);
    }
  };
  auto sink = std::make_shared<Keeping>();
  log.AddSink(sink);
  EXPECT_TRUE(log.wanted());
  stop = true;
  for (auto& writer : writers) writer.join();
  ASSERT_TRUE(dropping) << "the log went on wanting lines past the early ones";
  log.Info("after");
  ASSERT_GE(sink->lines.size(), Log::kEarlyLines + 1);
  EXPECT_EQ(sink->lines.back(), "after");
}

TEST(AudioMixer, RefusesParametersItDoesNotExpose) {
  AudioMixer mixer;
  mixer.Expose("GameMusicAttn");
  EXPECT_TRUE(mixer.SetParameter("GameMusicAttn", -40));
  EXPECT_FALSE(mixer.SetParameter("GameSoundFxAttn", -40));
  float value = 0;
  EXPECT_TRUE(mixer.ReadParameter("GameMusicAttn", value));
  EXPECT_EQ(value, -40);
  EXPECT_FALSE(mixer.ReadParameter("GameSoundFxAttn", value));
}

TEST(HeadlessGui, RecordsButtonsAndReportsAClickInTheNextPass) {
  HeadlessGui gui;
  gui.BeginPass();
  EXPECT_FALSE(gui.Button({10, 10, 100, 50}, "OK"));
  ASSERT_NE(gui.FindButton("OK"), nullptr);
  EXPECT_EQ(gui.FindButton("OK")->rect, (Rect{10, 10, 100, 50}));
  EXPECT_TRUE(gui.Click("OK"));
  EXPECT_FALSE(gui.Click("Cancel"));
  gui.BeginPass();
  EXPECT_TRUE(gui.Button({10, 10, 100, 50}, "OK"));
  gui.BeginPass();
  EXPECT_FALSE(gui.Button({10, 10, 100, 50}, "OK"));  // a click is used once
}

TEST(Handle, ReadsEmptyOnceItsTargetIsGone) {
  Handle<Object> handle;
  EXPECT_FALSE(handle);
  {
    NamedObject target;
    handle = Handle<Object>(target);
    EXPECT_EQ(handle.get(), &target);
  }
  EXPECT_FALSE(handle);
}

TEST(ShortTypeName, DropsTheNamespaces) { EXPECT_EQ(ShortTypeName(typeid(CaptureLogSink)), "CaptureLogSink"); }

TEST(Conventions, EulerAnglesApplyZThenXThenY) {
  // 90 degrees about Z takes +X to +Y; then 90 about X takes +Y to +Z; then 90 about Y takes +Z to +X.
  Vector3 v = Euler({90, 90, 90}) * Vector3(1, 0, 0);
  EXPECT_TRUE(NearlyEqual(v, Vector3(1, 0, 0))) << v.x << "," << v.y << "," << v.z;
  Vector3 z = Euler({0, 0, 90}) * Vector3(1, 0, 0);
  EXPECT_TRUE(NearlyEqual(z, Vector3(0, 1, 0)));
  Quaternion q = QuaternionXYZW(0, 0, 0, 1);
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_EQ(q.x, 0.0f);
}

TEST(Conventions, EulerAnglesRoundTripThroughATransform) {
  World world{WorldOptions{.consoleLog = false}};
  auto& object = world.CreateObject("o");
  object.transform().localRotation = Euler({30, 45, 60});
  Vector3 back = object.transform().eulerDegrees();
  EXPECT_NEAR(back.x, 30, 1e-3);
  EXPECT_NEAR(back.y, 45, 1e-3);
  EXPECT_NEAR(back.z, 60, 1e-3);
}

// Every angle comes back in 0..360 and a turn of none is +0: a negative zero once came back for
// X from the identity and from every turn about Y alone, and a saved record wrote "-0".
TEST(Conventions, EulerAnglesComeBackInRangeWithoutANegativeZero) {
  const Quaternion rotations[] = {
      QuaternionIdentity(),        Euler({0, 30, 0}),  Euler({0, 90, 0}),       Euler({0, 180, 0}),
      Euler({0, 270, 0}),          Euler({0, -45, 0}), Euler({0, 0, 0.00001f}), Euler({-0.00001f, 0, 0}),
      QuaternionXYZW(0, 0, 0, -1),  // the identity, written the other way
  };
  for (const Quaternion& q : rotations) {
    const Vector3 e = EulerDegrees(q);
    for (float angle : {e.x, e.y, e.z}) {
      EXPECT_FALSE(std::signbit(angle)) << e.x << "," << e.y << "," << e.z;
      EXPECT_GE(angle, 0.0f);
      EXPECT_LT(angle, 360.0f) << e.x << "," << e.y << "," << e.z;
    }
  }
  EXPECT_NEAR(EulerDegrees(Euler({0, -45, 0})).y, 315, 1e-3);
}

TEST(Conventions, LerpClampsAndVectorsCompareWithinATinyDistance) {
  EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_TRUE(NearlyEqual(Vector3(1, 1, 1), Vector3(1, 1, 1.000001f)));
  EXPECT_FALSE(NearlyEqual(Vector2(0, 0), Vector2(0, 0.001f)));
}

}  // namespace
}  // namespace tide::engine
