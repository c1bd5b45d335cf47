/*
 * Creates a scene's root objects, finds objects by name, and gets the component lookup data from
 * the world instead of keeping its own.
 */
#include "engine/scene.h"

#include "engine/tree_walk.h"
#include "engine/world.h"

namespace tide::engine {

Scene::Scene(World& world, std::string name, int buildIndex) : world_(world), buildIndex_(buildIndex) {
  this->name(std::move(name));
}

Scene::~Scene() = default;

const std::vector<Component*>& Scene::LookedUp() const { return world_.lookups().Components(world_); }

const LookupIndex& Scene::Lookups() const { return world_.lookups(); }

SceneObject& Scene::CreateObject(std::string name) {
  auto object = world_.objectPool().Make<SceneObject>(world_, this, std::move(name));
  // The new root may gain children or hooks, so freeing the roots in one pass would no longer be
  // right.
  plainClose_ = false;
  SceneObject& ref = *object;
  roots_.push_back(std::move(object));
  return ref;
}

SceneObject* Scene::FindObject(std::string_view name) const {
  SceneObject* found = nullptr;
  WalkTree(*this, [&](SceneObject& o) {
    if (o.name() != name) return WalkStep::Continue;
    found = &o;
    return WalkStep::Stop;
  });
  return found;
}

}  // namespace tide::engine
