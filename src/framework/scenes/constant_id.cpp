#include "framework/scenes/constant_id.h"

#include <functional>

namespace tide::framework {

engine::SceneObject* ConstantId::Find(const engine::Scene& scene, int id) {
  if (id == 0) return nullptr;
  std::function<engine::SceneObject*(engine::SceneObject&)> search =
      [&](engine::SceneObject& o) -> engine::SceneObject* {
    if (o.destroyPending()) return nullptr;
    for (ConstantId* c : o.FindAll<ConstantId>())
      if (c->constantID == id) return &o;
    for (const auto& child : o.children())
      if (engine::SceneObject* found = search(*child)) return found;
    return nullptr;
  };
  for (const auto& root : scene.roots())
    if (engine::SceneObject* found = search(*root)) return found;
  return nullptr;
}

engine::SceneObject* ConstantId::Find(const engine::World& world, int id) {
  if (id == 0) return nullptr;
  for (const auto& scene : world.scenes())
    if (engine::SceneObject* found = Find(*scene, id)) return found;
  return nullptr;
}

}  // namespace tide::framework
