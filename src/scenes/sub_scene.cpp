/*
 * Builds the record of an added scene and later promotes that scene. Initialise runs first and
 * fills the handles; MakeMain works only from those handles and from the scene its own object sits
 * in.
 */
#include "scenes/sub_scene.h"

#include <fmt/format.h>

#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/services/persistent_services.h"
#include "scenes/multi_scene_checker.h"

namespace tide {

void SubScene::Initialise(MultiSceneChecker& checker) {
  engine::Scene* scene = checker.sceneObject().scene();
  // A checker outside any scene leaves the record empty and unregistered.
  if (!scene) return;
  sceneObject().name("SubScene " + std::to_string(scene->buildIndex()));
  sceneInfo = framework::SceneReference(scene->name(), scene->buildIndex());
  localVariables = engine::Handle<framework::LocalVariables>(checker.sceneObject().Find<framework::LocalVariables>());
  sceneSettings = engine::Handle<framework::SceneSettings>(checker.sceneObject().Find<framework::SceneSettings>());

  // MakeMain finds the scene to activate through this object, so the record has to live inside the
  // added scene.
  world().MoveObjectToScene(sceneObject(), *scene);

  serviceLocator = engine::Handle<framework::ServiceLocator>(scene->FindComponent<framework::ServiceLocator>());
  // The handle is kept so that MakeMain can switch the same object on again.
  if (auto* locator = serviceLocator.get()) locator->sceneObject().SwitchOn(false);
  mainCamera = engine::Handle<framework::MainCamera>(scene->FindComponent<framework::MainCamera>());
  if (auto* camera = mainCamera.get()) camera->sceneObject().SwitchOn(false);
  if (auto* player = scene->FindComponent<framework::Player>()) player->sceneObject().SwitchOn(false);

  // This is only reported; the scene is still registered below.
  if (auto* settings = sceneSettings.get(); settings && settings->OverridesCameraPerspective()) {
    framework::DebugLog::Error(world(),
                               fmt::format("The added scene ({}, {}) overrides the default camera perspective - this "
                                           "feature should not be used in conjunction with multiple-open scenes.",
                                           scene->name(), scene->buildIndex()),
                               &sceneObject());
  }

  // Registration comes last, so the scene changer receives a record whose fields are already
  // filled.
  framework::PersistentServices::Get(world()).sceneChanger().RegisterSubScene(*this);
}

void SubScene::MakeMain() {
  if (auto* camera = mainCamera.get()) camera->sceneObject().SwitchOn(true);
  if (auto* locator = serviceLocator.get()) locator->sceneObject().SwitchOn(true);

  if (auto* locator = framework::ServiceLocator::Find(world())) {
    locator->gameEngine(&sceneObject());
    locator->mainCamera(mainCamera.get());
  }
  if (engine::Scene* scene = sceneObject().scene()) world().MakeActiveScene(*scene);
  // Destruction comes last because the lines above still read the scene and camera through this
  // record.
  world().Destroy(sceneObject());
}

}  // namespace tide
