/*
 * Builds and takes down the nodes of the scene tree and answers questions about their place in it.
 * Each node owns its children and takes a placement from the world, which its destructor gives
 * back. Switching, moving and attaching are handed to the world's life cycle.
 */
#include "engine/scene_object.h"

#include "engine/life_cycle.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace tide::engine {

SceneObject::SceneObject(World& world, Scene* scene, std::string name)
    : transform_(*this, world.placements().Take()), world_(world), scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children go before their parent, components before their object.
  children_.clear();
  // Cleared here, not left to member destruction, so the object's name, label and transform still
  // exist while its components go.
  components_.clear();
  if (labelled_) world_.lookups().RemoveLabelled(*this);
  world_.placements().Give(&transform_.localPosition);
}

void SceneObject::label(std::string value) {
  // Joins the list once and stays until destroyed: going from "A" to "" to "B" adds it only the
  // first time, so a listed object's label may be empty.
  if (!labelled_ && !value.empty()) {
    labelled_ = true;
    world_.lookups().AddLabelled(*this);
  }
  label_ = std::move(value);
}

bool SceneObject::onInTree() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::SwitchOn(bool active) {
  if (active_ == active) return;
  active_ = active;
  world_.lifeCycle().RefreshTree(*this);
}

void SceneObject::MoveUnder(SceneObject* parent, bool keepWorld) {
  world_.lifeCycle().MoveUnder(*this, parent, keepWorld);
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = world_.objectPool().Make<SceneObject>(world_, scene_, std::move(name));
  child->parent_ = this;
  if (scene_) scene_->plainClose_ = false;
  SceneObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

SceneObject* SceneObject::ChildNamed(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name && !c->destroyPending()) return c.get();
  return nullptr;
}

ObjectPool& SceneObject::pool() const { return world_.objectPool(); }

void SceneObject::Attach(Pooled<Component> component, HookMask hooks, int typeIndex) {
  world_.lifeCycle().Attach(*this, std::move(component), hooks, typeIndex);
}

}  // namespace tide::engine
