/*
 * Turns scene objects into name paths and back by giving the header's tree templates the engine's
 * own accessors. Each lookup resolves one name at a time through FirstNamed.
 */
#include "engine/object_path.h"

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace tide::engine {

namespace {

SceneObject* FirstNamed(const std::vector<Pooled<SceneObject>>& objects, std::string_view name) {
  for (const auto& object : objects)
    if (!object->destroyPending() && object->name() == name) return object.get();
  return nullptr;
}

}  // namespace

std::string ObjectPath(const SceneObject& object) {
  return PathOf(
      object, [](const SceneObject& o) -> const std::string& { return o.name(); },
      [](const SceneObject& o) -> const SceneObject* { return o.parent(); });
}

SceneObject* FindByPath(const std::vector<Pooled<SceneObject>>& roots, std::string_view path) {
  // A null node means the walk has not begun: for "Quay/Crate", Quay is sought among the roots,
  // then Crate among Quay's children.
  return FollowPath<SceneObject>(path, [&roots](SceneObject* node, std::string_view name) {
    return FirstNamed(node ? node->children() : roots, name);
  });
}

SceneObject* FindByPath(const Scene& scene, std::string_view path) { return FindByPath(scene.roots(), path); }

SceneObject* FindInOpenScenes(const World& world, std::string_view path) {
  // Without this check an empty path would be followed as one empty name and could match an
  // unnamed root.
  if (path.empty()) return nullptr;
  const Scene* active = world.activeScene();
  if (active)
    if (SceneObject* found = FindByPath(*active, path)) return found;
  for (const auto& scene : world.scenes())
    if (scene.get() != active)
      if (SceneObject* found = FindByPath(*scene, path)) return found;
  return FindByPath(world.persistentScene(), path);
}

}  // namespace tide::engine
