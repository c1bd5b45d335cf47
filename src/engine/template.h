#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/quaternion.h"
#include "engine/resources.h"

namespace tide::engine {

class SceneObject;
class World;

// A stored scene object to make copies of: a name and how to fit out a copy.
class Template : public Asset {
 public:
  static constexpr std::string_view kTypeName = "Template";
  // Content writes a template's object beside its fields (components, children, ...): its
  // reader fits out each copy with them through `build`.
  template <class V>
  void Fields(V& v) {
    v("objectName", objectName);
  }
  static std::string ContentNote() {
    return "Beside `objectName` (the name of the object it makes), a template holds an object's keys but its "
           "name: `label`, `layer`, `on`, `position`, `rotation`, `scale`, `components` and `children`. An "
           "object of a scene names it with `\"template\"` and is read over it (docs/content.md, \"Templates\").\n";
  }

  std::string objectName;
  std::function<void(SceneObject&)> build;
};

// A new object in the active scene made from `from`, placed at `position` with `rotation`.
SceneObject& MakeCopy(World& world, const Template& from, const Vector3& position,
                      const Quaternion& rotation = QuaternionIdentity());

// Destroys its object once `secondsLeft` of game time have passed.
class DestructionTimer : public Component {
 public:
  static constexpr std::string_view kTypeName = "DestructionTimer";
  template <class V>
  void Fields(V& v) {
    v("secondsLeft", secondsLeft);
  }

  float secondsLeft = 0;

 protected:
  void OnFrame() override;
};

// Destroys `object` after `seconds` of game time (at the end of that frame).
void DestroyAfter(SceneObject& object, float seconds);

}  // namespace tide::engine
