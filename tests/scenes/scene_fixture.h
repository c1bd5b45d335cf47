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
#include "scenes/multi_scene_checker.h"

namespace tide::testing {

// Keeps its list running, so that a test can see the list was started.
struct HoldStep : framework::ActionStep {
  float Run() override {
    isRunning = true;
    return kDefaultPauseTime;
  }
};

// What a framework scene carries, and what a test may leave out.
struct SceneSetup {
  bool serviceLocator = true;
  bool camera = true;
  bool cameraComponent = true;
  bool cameraComponentOnParent = false;
  bool player = true;
  bool overridePerspective = false;
  bool startCutscene = false;
};

// Builds a scene the way the framework's scene set-up does: a game-engine object with the
// per-scene services and the checker, a tagged main camera and a player.
inline void BuildFrameworkScene(engine::Scene& scene, const SceneSetup& setup = {}) {
  using namespace framework;
  auto& engineObject = scene.CreateObject("GameEngine");
  if (setup.serviceLocator) engineObject.AddComponent<ServiceLocator>();
  auto& settings = engineObject.AddComponent<SceneSettings>();
  settings.overrideCameraPerspective = setup.overridePerspective;
  engineObject.AddComponent<LocalVariables>();
  engineObject.AddComponent<PlayerInput>();
  engineObject.AddComponent<QuickTimeEvents>();
  engineObject.AddComponent<Dialogue>();
  engineObject.AddComponent<Navigation>();
  engineObject.AddComponent<ActionListManager>();
  engineObject.AddComponent<PlayerMovement>();
  engineObject.AddComponent<MultiSceneChecker>();
  if (setup.startCutscene) {
    auto& cutscene = scene.CreateObject("StartCutscene").AddComponent<ActionList>();
    cutscene.AddStep<HoldStep>();
    settings.cutsceneOnStart = engine::Handle<ActionList>(cutscene);
  }
  if (setup.camera) {
    auto& rig = scene.CreateObject("CameraRig");
    auto& camera = rig.CreateChild("MainCamera");
    camera.tag = kMainCameraTag;
    if (setup.cameraComponent) (setup.cameraComponentOnParent ? rig : camera).AddComponent<MainCamera>();
  }
  if (setup.player) scene.CreateObject("Player").AddComponent<Player>();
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
