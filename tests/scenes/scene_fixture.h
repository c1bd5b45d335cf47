#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/world.h"
#include "framework/action_list.h"
#include "framework/debug_log.h"
#include "framework/persistent_services.h"
#include "framework/scene_changer.h"
#include "framework/scene_services.h"
#include "framework/service_locator.h"
#include "framework/variables.h"
#include "scenes/framework_scene.h"
#include "scenes/multi_scene_checker.h"

namespace tide::testing {

// Keeps its list running, so that a test can see the list was started.
struct HoldStep : framework::ActionStep {
  float Run() override {
    isRunning = true;
    return kDefaultPauseTime;
  }
};

// The parts of a framework scene, and a start-up cutscene that keeps running once started.
struct SceneSetup {
  bool serviceLocator = true;
  bool camera = true;
  bool cameraComponent = true;
  bool cameraComponentOnParent = false;
  bool player = true;
  bool overridePerspective = false;
  bool startCutscene = false;
};

inline void BuildFrameworkScene(engine::Scene& scene, const SceneSetup& setup = {}) {
  auto& engineObject = tide::BuildFrameworkScene(
      scene, FrameworkSceneParts{setup.serviceLocator, setup.camera, setup.cameraComponent,
                                 setup.cameraComponentOnParent, setup.player, setup.overridePerspective});
  if (setup.startCutscene) {
    auto& cutscene = scene.CreateObject("StartCutscene").AddComponent<framework::ActionList>();
    cutscene.AddStep<HoldStep>();
    engineObject.GetComponent<framework::SceneSettings>()->cutsceneOnStart =
        engine::Handle<framework::ActionList>(cutscene);
  }
}

struct SystemTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  SystemTest() { world.log().AddSink(log); }

  void Register(std::string name, int buildIndex, SceneSetup setup = {}) {
    world.sceneRegistry().Register(std::move(name), buildIndex,
                                   [setup](engine::Scene& s) { BuildFrameworkScene(s, setup); });
  }
  framework::PersistentServices& services() { return framework::PersistentServices::Get(world); }
  framework::SceneChanger& changer() { return services().sceneChanger(); }
  template <class T>
  T* In(engine::Scene& scene) {
    return scene.FindComponent<T>(true);
  }
  static std::string Line(std::string_view message) { return framework::DebugLog::Line(message); }
};

}  // namespace tide::testing
