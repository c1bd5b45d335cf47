/*
 * Gives each test a fresh world with console output off and a sink that captures its log for
 * checking. Step advances that world, by one frame of 0.1 s unless told otherwise.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/capture_log_sink.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_runner.h"
#include "framework/services/persistent_services.h"

namespace tide::framework::testing {

struct FrameworkTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  FrameworkTest() { world.log().AddSink(log); }
  PersistentServices& services() { return PersistentServices::Get(world); }
  void Step(int frames = 1, float dt = 0.1f) { world.Run(frames, dt); }
};

}  // namespace tide::framework::testing
