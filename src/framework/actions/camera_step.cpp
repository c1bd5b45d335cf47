/*
 * Hands the chosen camera to the main camera, found through its label in the world, in a single
 * run that does not wait even when the blend takes time.
 */
#include "framework/actions/camera_step.h"

#include "engine/world.h"
#include "framework/camera/main_camera.h"
#include "framework/debug_log.h"

namespace tide::framework {

CameraStep::CameraStep() {
  isDisplayed = true;
  category = ActionCategory::Engine;
  title = "Switch camera";
  description = "Makes a game camera the active one.";
}

float CameraStep::Run() {
  GameCamera* target = camera.get();
  engine::SceneObject* labelled = world().FindLabelled(kMainCameraLabel);
  MainCamera* main = labelled ? labelled->FindUp<MainCamera>() : nullptr;
  // A missing target is reported first, so with both absent the log mentions only the camera that
  // was not given.
  if (!target || !main) {
    DebugLog::Warning(world(), target ? "Cannot switch the camera: there is no main camera"
                                      : "Cannot switch the camera: no camera is given");
    return 0;
  }
  main->SetGameCamera(target, transitionTime);
  DebugLog::Info(world(), "The active camera is now " + target->sceneObject().name(), &target->sceneObject());
  return 0;
}

}  // namespace tide::framework
