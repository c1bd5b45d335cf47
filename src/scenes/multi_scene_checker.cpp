/*
 * Brings a scene's framework services up in two steps. OnCreated checks the camera and the service
 * locator and wakes the services in a fixed order; OnFirstFrame then starts those that need a
 * second step. The two share ownServiceLocator, and when it is empty the second step does nothing.
 */
#include "scenes/multi_scene_checker.h"

#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/services/persistent_services.h"
#include "scenes/sub_scene.h"

namespace tide {

using framework::DebugLog;

void MultiSceneChecker::OnCreated() {
  // A scene loaded beside the active one gets a SubScene record and wakes no services.
  // ownServiceLocator is not set on this path, so OnFirstFrame leaves it alone too.
  if (sceneObject().scene() != world().activeScene()) {
    auto& record = world().CreateObject("").Add<SubScene>();
    record.Initialise(*this);
    return;
  }

  ownServiceLocator = engine::Handle<framework::ServiceLocator>(sceneObject().Find<framework::ServiceLocator>());

  // Camera faults are logged without stopping the wake-up; only a missing locator ends it.
  if (engine::SceneObject* camera = world().FindLabelled(framework::kMainCameraLabel); !camera) {
    DebugLog::Error(world(),
                    "No main camera found - organise the scene's room objects in the authoring tool to create one.");
  } else if (!camera->FindUp<framework::MainCamera>()) {
    DebugLog::Error(world(), "The main camera object has no MainCamera component.", camera);
  }

  framework::ServiceLocator* locator = ownServiceLocator.get();
  if (!locator) {
    DebugLog::Error(world(), "No ServiceLocator component was found in the scene - its game-engine object is missing.",
                    &sceneObject());
    return;
  }

  // The order matters: later services look up the earlier ones as they wake.
  if (auto* camera = locator->mainCamera()) camera->WakeUp();
  locator->WakeUp();
  if (auto* s = locator->playerInput()) s->WakeUp();
  if (auto* s = locator->quickTimeEvents()) s->WakeUp();
  if (auto* s = locator->sceneSettings()) s->WakeUp();
  if (auto* s = locator->dialogue()) s->WakeUp();
  if (auto* s = locator->navigation()) s->WakeUp();
  if (auto* s = locator->actionListManager()) s->WakeUp();
  // Comes last, so the services have been woken before the state handler takes on the game engine.
  locator->stateHandler().RegisterWithGameEngine(*locator->gameEngine());
}

void MultiSceneChecker::OnFirstFrame() {
  framework::ServiceLocator* locator = ownServiceLocator.get();
  if (!locator) return;
  if (auto* s = locator->sceneSettings()) s->StartUp();
  if (auto* s = locator->playerMovement()) s->StartUp();
  if (auto* camera = locator->mainCamera()) camera->StartUp();
}

}  // namespace tide
