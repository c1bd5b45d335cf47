/*
 * Moves the game to a chosen scene, or only loads that scene ahead of time. AssignValues resolves
 * the scene and the marker, then Run or Skip calls ChangeScene, which preloads, changes at once or
 * changes after an ad. With a screen overlay Run takes two passes, told apart by isRunning: the
 * first captures the frame and returns a pause, the second makes the change. End stops the list
 * unless the step was only preloading.
 */
#include "actions/action_scene.h"

#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/scenes/scene_changer.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "framework/variables/variables.h"
#include "publisher/orvana.h"

namespace tide {

ActionScene::ActionScene() {
  isDisplayed = true;
  category = framework::ActionCategory::Scene;
  title = "Switch";
  description =
      "Moves the Player to a new scene, which must be one of the game's built scenes. By default the screen cuts to "
      "black during the transition; the last frame of the current scene can be overlaid instead, which gives a "
      "crossfade when the next scene fades in and a straight cut when it does not.";
}

void ActionScene::AssignValues(framework::ParameterList& parameters) {
  sceneNumber = framework::AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
  sceneName = framework::AssignString(parameters, sceneNameParameterID, sceneName);
  relativeMarker = framework::AssignComponent<framework::Marker>(world(), parameters, relativeMarkerParameterID,
                                                                 relativeMarkerID, relativeMarker);
}

float ActionScene::Run() {
  if (!assignScreenOverlay || preloadMode()) {
    ChangeScene();
    return 0;
  }
  if (!isRunning) {
    isRunning = true;
    if (auto* locator = framework::ServiceLocator::Find(world()))
      if (auto* camera = locator->mainCamera()) camera->CaptureOverlay();
    return kDefaultPauseTime;
  }
  ChangeScene();
  isRunning = false;
  return 0;
}

// Skipping goes straight to the change and leaves out the overlay and its pause.
void ActionScene::Skip() { ChangeScene(); }

framework::NextStep ActionScene::End(const framework::StepList& actions) {
  if (preloadMode()) return ActionStep::End(actions);
  return framework::NextStep::Stop();
}

void ActionScene::ChangeScene() {
  // A negative number names no scene, so the step does nothing; when choosing by name the number
  // is ignored.
  if (chooseSceneBy == framework::ChooseSceneBy::Number && sceneNumber < 0) return;
  engine::World& w = world();
  const framework::SceneReference scene =
      framework::SceneReference::Choose(chooseSceneBy, framework::ConvertTokens(sceneName, w), sceneNumber);
  auto& services = framework::PersistentServices::Get(w);
  framework::SceneChanger& changer = services.sceneChanger();

  // Handed to the changer before the change is requested, while the marker can still be read.
  if (!onlyPreload && relativePosition)
    if (framework::Marker* marker = relativeMarker.get())
      changer.SetRelativePosition(marker->sceneObject().transform());

  if (preloadMode()) {
    // Without asynchronous loading the preload is dropped with a warning; it does not turn into a
    // full switch.
    if (!services.settings().useAsyncLoading) {
      framework::DebugLog::Warning(
          world(), "Pre-loading a scene needs asynchronous scene loading to be enabled in the framework's Settings.");
      return;
    }
    changer.PreloadScene(scene);
    return;
  }

  // The && keeps a review from being requested unless triggerReview is set. A review that is taken
  // replaces the ad, so this step brings up one of the two at most.
  const bool reviewTaken = triggerReview && Orvana::RequestReviewIfRelevant();
  if (noAds || reviewTaken) {
    changer.ChangeScene(scene, true, forceReload, 0);
    return;
  }

  // The ad may outlive this step (its list can close with a scene): the callback reads the
  // step's forceReload only while the step is alive, and the value at this moment after that.
  engine::LifeToken::Watch alive = lifeToken();
  const bool forceReloadNow = forceReload;
  // The world is captured by pointer with its own watch, because the step may be gone when the
  // callback runs and world() could not be called on it then.
  engine::World* world = &this->world();
  engine::LifeToken::Watch worldAlive = world->lifeToken();
  Orvana::ShowAd(kAdTag, [scene, this, alive, forceReloadNow, world, worldAlive] {
    if (worldAlive.expired()) return;
    const bool force = alive.expired() ? forceReloadNow : forceReload;
    framework::PersistentServices::Get(*world).sceneChanger().ChangeScene(scene, true, force, 0);
  });
}

void ActionScene::CheckContent(engine::ContentCheck& check) const {
  check.Parameter("sceneNumberParameterID", sceneNumberParameterID);
  check.Parameter("sceneNameParameterID", sceneNameParameterID);
  check.Parameter("relativeMarkerParameterID", relativeMarkerParameterID);
  // A scene a parameter supplies is known only as the list runs.
  if (chooseSceneBy == framework::ChooseSceneBy::Number && sceneNumberParameterID < 0)
    check.SceneNumber("sceneNumber", sceneNumber);
  if (chooseSceneBy == framework::ChooseSceneBy::Name && sceneNameParameterID < 0)
    check.SceneName("sceneName", sceneName);
}

}  // namespace tide
