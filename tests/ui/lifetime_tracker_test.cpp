/*
 * Checks the order of the log lines a tracker writes as its object is created, enabled, disabled
 * and destroyed. Both tests attach a capturing sink to the world's log before the tracker is
 * added, since earlier lines would be lost. They then drive the object through its stages and
 * compare the whole list, so an extra or reordered line fails as surely as an absent one.
 */
#include "ui/lifetime_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/capture_log_sink.h"
#include "engine/world.h"

namespace tide {
namespace {

TEST(LifetimeTracker, LogsEachStageWithItsObjectAsTheContext) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto log = std::make_shared<engine::CaptureLogSink>();
  world.log().AddSink(log);
  auto& object = world.CreateObject("Lantern");
  auto& tracker = object.Add<LifetimeTracker>();
  world.Step(0.1f);
  tracker.enabled(false);
  tracker.enabled(true);
  object.SwitchOn(false);
  object.SwitchOn(true);
  // Destroying an enabled tracker disables it first, hence the OnDisable just before OnDestroy.
  world.Destroy(object);
  world.Step(0.1f);

  // Start appears once although the tracker is enabled three times.
  EXPECT_EQ(log->Messages(engine::LogLevel::Info),
            (std::vector<std::string>{"LTT Awake Lantern", "LTT OnEnable Lantern", "LTT Start Lantern",
                                      "LTT OnDisable Lantern", "LTT OnEnable Lantern", "LTT OnDisable Lantern",
                                      "LTT OnEnable Lantern", "LTT OnDisable Lantern", "LTT OnDestroy Lantern"}));
  for (const auto& entry : log->entries) EXPECT_EQ(entry.context, "Lantern");
}

TEST(LifetimeTracker, AnObjectThatStartsSwitchedOffIsNotCreatedUntilItIsSwitchedOn) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto log = std::make_shared<engine::CaptureLogSink>();
  world.log().AddSink(log);
  auto& object = world.CreateObject("Buoy");
  // Switching off comes before Add, so the tracker joins an object that is already inactive and
  // even its Awake is held back.
  object.SwitchOn(false);
  object.Add<LifetimeTracker>();
  world.Step(0.1f);
  EXPECT_TRUE(log->Messages().empty());
  object.SwitchOn(true);
  world.Step(0.1f);
  EXPECT_EQ(log->Messages(), (std::vector<std::string>{"LTT Awake Buoy", "LTT OnEnable Buoy", "LTT Start Buoy"}));
}

}  // namespace
}  // namespace tide
