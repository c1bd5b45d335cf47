/*
 * Opens a scene beside those already open, or removes one, through the scene changer. Run tells
 * its passes apart by isRunning: the first makes the request, and a successful addition returns a
 * pause so that a second can look for the scene among the sub-scene records. That second pass may
 * start the scene's cutscene, and warns if no record matches. AssignValues comes first, as both
 * passes build their scene reference from the number or name it fills in.
 */
#include "actions/action_scene_add.h"

#include <fmt/format.h>

#include "engine/world.h"
#include "framework/actions/field_range.h"
#include "framework/debug_log.h"
#include "framework/scenes/scene_changer.h"
#include "framework/scenes/sub_scene_record.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "framework/variables/variables.h"

namespace tide {

ActionSceneAdd::ActionSceneAdd() {
  isDisplayed = true;
  category = framework::ActionCategory::Scene;
  title = "Add or remove";
  description = "Adds a scene beside those open, or removes one (a removed main scene hands on to one beside it).";
}

void ActionSceneAdd::AssignValues(framework::ParameterList& parameters) {
  sceneNumber = framework::AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
  sceneName = framework::AssignString(parameters, sceneNameParameterID, sceneName);
}

float ActionSceneAdd::Run() {
  engine::World& w = world();
  const framework::SceneReference scene =
      framework::SceneReference::Choose(chooseSceneBy, framework::ConvertTokens(sceneName, w), sceneNumber);
  framework::SceneChanger& changer = framework::PersistentServices::Get(w).sceneChanger();

  if (!isRunning) {
    isRunning = true;
    // Only reports the clash; the scene is still added or removed afterwards.
    if (auto* locator = framework::ServiceLocator::Find(w))
      if (auto* settings = locator->sceneSettings(); settings && settings->OverridesCameraPerspective())
        framework::DebugLog::Error(
            world(),
            "The current scene overrides the default camera perspective - this feature should not be used in "
            "conjunction with multiple-open scenes.");
    switch (sceneAddRemove) {
      case SceneAddRemove::Remove: changer.RemoveScene(scene); return 0;
      case SceneAddRemove::Add: return changer.AddSubScene(scene) ? kDefaultPauseTime : 0;
    }
    // Reached only when the value is neither Add nor Remove, since both cases above return.
    framework::WarnOutOfRange(*this, "sceneAddRemove", static_cast<int>(sceneAddRemove));
    return 0;
  }

  if (sceneAddRemove == SceneAddRemove::Add) {
    bool found = false;
    // The loop does not stop at the first match, so if several records match the scene, each is
    // handled.
    for (framework::SubSceneRecord* record : changer.GetSubScenes()) {
      if (!record->SceneInfo().Matches(scene)) continue;
      framework::SceneSettings* settings = record->SceneSettings();
      if (runCutsceneOnStart && settings && settings->cutsceneOnStart) settings->PlayStartCutscene();
      found = true;
    }
    if (!found)
      framework::DebugLog::Warning(
          world(),
          fmt::format(
              "Scene {} was added additively without the framework's set-up: a scene needs the framework's game-engine "
              "object to be managed.",
              scene.Label()));
  }
  isRunning = false;
  return 0;
}

void ActionSceneAdd::CheckContent(engine::ContentCheck& check) const {
  check.Parameter("sceneNumberParameterID", sceneNumberParameterID);
  check.Parameter("sceneNameParameterID", sceneNameParameterID);
  // A parameter ID of 0 or more means the value is known only as the list runs, so just the
  // typed-in number or name is checked, whichever chooseSceneBy selects.
  if (chooseSceneBy == framework::ChooseSceneBy::Number && sceneNumberParameterID < 0)
    check.SceneNumber("sceneNumber", sceneNumber);
  if (chooseSceneBy == framework::ChooseSceneBy::Name && sceneNameParameterID < 0)
    check.SceneName("sceneName", sceneName);
}

}  // namespace tide
