#pragma once

#include "engine/scene.h"

namespace tide {

// What a framework scene carries. Everything is there by default; a scene (or a test) may
// leave parts out.
struct FrameworkSceneParts {
  bool serviceLocator = true;
  bool camera = true;
  bool cameraComponent = true;
  bool cameraComponentOnParent = false;
  bool player = true;
  bool overridePerspective = false;
  // An empty action list "StartCutscene" that the scene settings name as the start-up cutscene,
  // for the scene to fill.
  bool startCutscene = false;
};

// Lays out a scene the way the framework's scene set-up does: the game-engine object
// "GameEngine" with the per-scene services and the MultiSceneChecker, a camera rig whose child
// carries the main-camera label, and a player. Returns the game-engine object.
engine::SceneObject& BuildFrameworkScene(engine::Scene& scene, const FrameworkSceneParts& parts = {});

}  // namespace tide
