#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/vectors.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace tide::framework {

// A character of the game: the player or anyone who speaks.
class Character : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Character";
  template <class V>
  void Fields(V& v) {
    v("speechVolume", speechVolume);
    v("spriteChild", spriteChild);
  }

  float speechVolume = 1.0f;
  // True while the character speaks a line.
  bool isTalking = false;

  // The direction the character turns to face; with `instantly` it faces it from now on.
  void FaceDirection(const engine::Vector3& direction, bool instantly) {
    lookDirection_ = direction;
    if (instantly) facingDirection_ = direction;
  }
  engine::Vector3 lookDirection() const { return lookDirection_; }
  engine::Vector3 facingDirection() const { return facingDirection_; }

  // The child object that carries the character's sprites, when it has one.
  engine::Handle<engine::SceneObject> spriteChild;

 private:
  engine::Vector3 lookDirection_{0, 0, 1};
  engine::Vector3 facingDirection_{0, 0, 1};
};

}  // namespace tide::framework
