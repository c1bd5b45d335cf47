/*
 * Gives scene tests a world with a captured log and a way to register framework scenes by name and
 * build index. Register stores a builder that the world runs when the scene is opened, and the
 * builder can be varied through SceneSetup. Tests then step the world and look up components
 * through In, services through services() and changer(), and messages through the log sink.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/capture_log_sink.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/debug_log.h"
#include "framework/scenes/scene_changer.h"
#include "framework/scenes/scene_settings.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "framework/variables/variables.h"
#include "scenes/framework_scene.h"
#include "scenes/multi_scene_checker.h"

namespace tide::testing {

// Keeps its list running, so that a test can see the list was started.
struct HoldStep : framework::ActionStep {
  // Returning a pause time while isRunning stays true makes the list call this step again instead
  // of moving on.
  float Run() override {
    isRunning = true;
    return kDefaultPauseTime;
  }
};

using SceneSetup = FrameworkSceneParts;

// A framework scene whose start-up cutscene, when it has one, keeps running once started.
inline void BuildFrameworkScene(engine::Scene& scene, const SceneSetup& setup = {}) {
  // The tide:: qualifier picks the program's own builder, not this wrapper of the same name.
  auto& engineObject = tide::BuildFrameworkScene(scene, setup);
  if (setup.startCutscene) engineObject.Find<framework::SceneSettings>()->cutsceneOnStart->AddStep<HoldStep>();
}

struct SystemTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  SystemTest() { world.log().AddSink(log); }

  void Register(std::string name, int buildIndex, SceneSetup setup = {}) {
    // The setup is captured by value because the builder runs later, after Register has returned.
    world.sceneRegistry().Register(std::move(name), buildIndex,
                                   [setup](engine::Scene& s) { testing::BuildFrameworkScene(s, setup); });
  }
  framework::PersistentServices& services() { return framework::PersistentServices::Get(world); }
  framework::SceneChanger& changer() { return services().sceneChanger(); }
  template <class T>
  T* In(engine::Scene& scene) {
    // Passing true also finds components on switched-off objects, which the sub-scene tests depend
    // on.
    return scene.FindComponent<T>(true);
  }
  static std::string Line(std::string_view message) { return framework::DebugLog::Line(message); }
};

}  // namespace tide::testing
