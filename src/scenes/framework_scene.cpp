/*
 * Assembles a framework scene object by object, with the flags in the parts choosing what gets
 * added. The game-engine object comes first: its SceneSettings component is kept by reference so
 * that the optional cutscene, created later, can be stored in it, and the object itself is what
 * the caller gets back.
 */
#include "scenes/framework_scene.h"

#include "framework/actions/action_list.h"
#include "framework/actions/action_list_manager.h"
#include "framework/camera/main_camera.h"
#include "framework/characters/dialogue.h"
#include "framework/characters/player.h"
#include "framework/characters/player_movement.h"
#include "framework/input/player_input.h"
#include "framework/scenes/navigation.h"
#include "framework/scenes/scene_settings.h"
#include "framework/services/quick_time_events.h"
#include "framework/services/service_locator.h"
#include "framework/variables/variables.h"
#include "scenes/multi_scene_checker.h"

namespace tide {

engine::SceneObject& BuildFrameworkScene(engine::Scene& scene, const FrameworkSceneParts& parts) {
  using namespace framework;
  auto& engineObject = scene.CreateObject("GameEngine");
  if (parts.serviceLocator) engineObject.Add<ServiceLocator>();
  auto& settings = engineObject.Add<SceneSettings>();
  settings.overrideCameraPerspective = parts.overridePerspective;
  engineObject.Add<LocalVariables>();
  engineObject.Add<PlayerInput>();
  engineObject.Add<QuickTimeEvents>();
  engineObject.Add<Dialogue>();
  engineObject.Add<Navigation>();
  engineObject.Add<ActionListManager>();
  engineObject.Add<PlayerMovement>();
  engineObject.Add<MultiSceneChecker>();
  if (parts.startCutscene) {
    auto& cutscene = scene.CreateObject("StartCutscene").Add<ActionList>();
    // The settings get only a handle; the action list stays on its own object.
    settings.cutsceneOnStart = engine::Handle<ActionList>(cutscene);
  }
  if (parts.camera) {
    auto& rig = scene.CreateObject("CameraRig");
    auto& camera = rig.CreateChild("MainCamera");
    camera.label(kMainCameraLabel);
    // The label stays on the child even when the component goes on the rig. With cameraComponent
    // false, cameraComponentOnParent has no effect.
    if (parts.cameraComponent) (parts.cameraComponentOnParent ? rig : camera).Add<MainCamera>();
  }
  if (parts.player) scene.CreateObject("Player").Add<Player>();
  return engineObject;
}

}  // namespace tide
