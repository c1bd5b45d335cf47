#pragma once

#include "engine/component.h"
#include "framework/scenes/scene_reference.h"

namespace tide::framework {

class LocalVariables;
class SceneSettings;

// What the scene changer knows of a scene open beside the main one. The scene composition of
// the game provides the records; each lives in its own scene and ends with it.
class SubSceneRecord : public engine::Component {
 public:
  virtual const SceneReference& SceneInfo() const = 0;
  virtual framework::LocalVariables* LocalVariables() const = 0;
  virtual framework::SceneSettings* SceneSettings() const = 0;
  // The main scene has closed and this scene takes its place.
  virtual void MakeMain() = 0;
};

}  // namespace tide::framework
