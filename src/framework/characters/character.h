#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace tide::framework {

// A character of the game: the player or anyone who speaks.
class Character : public engine::Component {
 public:
  float speechVolume = 1.0f;
  // The child object that carries the character's sprites, when it has one.
  engine::Handle<engine::SceneObject> spriteChild;
};

}  // namespace tide::framework
