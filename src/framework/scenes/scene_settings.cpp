/*
 * Runs the base service's start-up, then plays the scene's opening cutscene if one is set.
 */
#include "framework/scenes/scene_settings.h"

namespace tide::framework {

void SceneSettings::StartUp() {
  SceneService::StartUp();
  PlayStartCutscene();
}

void SceneSettings::PlayStartCutscene() {
  if (ActionList* list = cutsceneOnStart.get()) list->Interact();
}

}  // namespace tide::framework
