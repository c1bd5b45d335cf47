#pragma once

#include <string_view>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace tide::framework {

// The T on the first root named `name` of the world's kept-across-loads scene, or nullptr.
// Asked for every frame (a shake step, a lip sync's volume), so the answer is remembered per
// thread (a world lives on one) and only checked on later calls: the walk comparing names runs
// again once the component or its object goes, is renamed or moved, or another world asks. A
// world made at a gone one's address has none of its objects, so the handle reads empty.
template <class T>
T* FindOnPersistentRoot(engine::World& world, std::string_view name) {
  struct Found {
    engine::World* world = nullptr;
    engine::Handle<T> component;
  };
  thread_local Found found;
  if (T* kept = found.component.get(); kept && found.world == &world && !kept->destroyPending()) {
    const engine::SceneObject& object = kept->sceneObject();
    if (!object.destroyPending() && object.parent() == nullptr && object.scene() == &world.persistentScene() &&
        object.name() == name)
      return kept;
  }
  for (const auto& root : world.persistentScene().roots())
    if (!root->destroyPending() && root->name() == name)
      if (T* component = root->template Find<T>()) {
        found = Found{&world, component};
        return component;
      }
  return nullptr;
}

}  // namespace tide::framework
