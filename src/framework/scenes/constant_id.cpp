/*
 * Finds scene objects by integer ID, in one scene's tree or in each open scene in turn, stopping
 * at the first match.
 */
#include "framework/scenes/constant_id.h"

#include "engine/tree_walk.h"

namespace tide::framework {

engine::SceneObject* ConstantId::Find(const engine::Scene& scene, int id) {
  if (id == 0) return nullptr;
  engine::SceneObject* found = nullptr;
  engine::WalkTree(scene, [&](engine::SceneObject& o) {
    for (const auto& c : o.components()) {
      auto* constant = c->As<ConstantId>();
      // An object may hold several components, so a mismatch moves on to the next one; an ID
      // awaiting destruction no longer counts.
      if (!constant || c->destroyPending() || constant->constantID != id) continue;
      found = &o;
      return engine::WalkStep::Stop;
    }
    return engine::WalkStep::Continue;
  });
  return found;
}

engine::SceneObject* ConstantId::Find(const engine::World& world, int id) {
  if (id == 0) return nullptr;
  for (const auto& scene : world.scenes())
    if (engine::SceneObject* found = Find(*scene, id)) return found;
  return nullptr;
}

}  // namespace tide::framework
