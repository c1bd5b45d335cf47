#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace tide::framework {

// A scene object's stable integer ID, used by saves and by steps that do not hold a reference
// directly. 0 means none.
class ConstantId : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ConstantId";
  template <class V>
  void Fields(V& v) {
    v("constantID", constantID);
  }

  explicit ConstantId(int id = 0) : constantID(id) {}
  int constantID = 0;

  // The object with this ID in the given scene, inactive objects included; nullptr for 0.
  static engine::SceneObject* Find(const engine::Scene& scene, int id);
  // Searched through every open scene, in the order they were opened.
  static engine::SceneObject* Find(const engine::World& world, int id);

  // The component T on the object with this ID.
  template <class T>
  static T* FindComponent(const engine::World& world, int id) {
    engine::SceneObject* object = Find(world, id);
    return object ? object->Find<T>() : nullptr;
  }
};

}  // namespace tide::framework
