#include "scenes/framework_scene.h"

#include "framework/action_list.h"
#include "framework/scene_services.h"
#include "framework/service_locator.h"
#include "framework/variables.h"
#include "scenes/multi_scene_checker.h"

namespace tide {

engine::SceneObject& BuildFrameworkScene(engine::Scene& scene, const FrameworkSceneParts& parts) {
  using namespace framework;
  auto& engineObject = scene.CreateObject("GameEngine");
  if (parts.serviceLocator) engineObject.AddComponent<ServiceLocator>();
  auto& settings = engineObject.AddComponent<SceneSettings>();
  settings.overrideCameraPerspective = parts.overridePerspective;
  engineObject.AddComponent<LocalVariables>();
  engineObject.AddComponent<PlayerInput>();
  engineObject.AddComponent<QuickTimeEvents>();
  engineObject.AddComponent<Dialogue>();
  engineObject.AddComponent<Navigation>();
  engineObject.AddComponent<ActionListManager>();
  engineObject.AddComponent<PlayerMovement>();
  engineObject.AddComponent<MultiSceneChecker>();
  if (parts.startCutscene) {
    auto& cutscene = scene.CreateObject("StartCutscene").AddComponent<ActionList>();
    settings.cutsceneOnStart = engine::Handle<ActionList>(cutscene);
  }
  if (parts.camera) {
    auto& rig = scene.CreateObject("CameraRig");
    auto& camera = rig.CreateChild("MainCamera");
    camera.tag = kMainCameraTag;
    if (parts.cameraComponent) (parts.cameraComponentOnParent ? rig : camera).AddComponent<MainCamera>();
  }
  if (parts.player) scene.CreateObject("Player").AddComponent<Player>();
  return engineObject;
}

}  // namespace tide
