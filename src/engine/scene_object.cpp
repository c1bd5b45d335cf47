#include "engine/scene_object.h"

#include "engine/scene.h"
#include "engine/world.h"

namespace tide::engine {

SceneObject::SceneObject(World& world, Scene* scene, std::string name) : world_(world), scene_(scene) {
  this->name(std::move(name));
}

SceneObject::~SceneObject() {
  // Children go before their parent, components before their object.
  children_.clear();
  components_.clear();
}

bool SceneObject::onInTree() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::SwitchOn(bool active) {
  if (active_ == active) return;
  active_ = active;
  world_.RefreshTree(*this);
}

void SceneObject::MoveUnder(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      world_.log().Error("Cannot make an object the child of itself or of one of its children", this);
      return;
    }
  }
  Vector3 position = transform_.position();
  Quaternion rotation = transform_.rotation();
  Vector3 scale = transform_.worldScale();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        self = std::move(*it);
        siblings.erase(it);
        break;
      }
    }
  } else if (scene_) {
    self = scene_->TakeRoot(*this);
  }
  if (!self) return;

  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    SetSceneRecursive(parent->scene_);
  } else {
    scene_->AddRoot(std::move(self));
  }
  if (keepWorld) {
    transform_.position(position);
    transform_.rotation(rotation);
    // Scale is kept per axis; a parent scaled to 0 on an axis leaves that axis as it was.
    const Vector3 parentScale = parent ? parent->transform_.worldScale() : Vector3(1);
    for (int i = 0; i < 3; ++i)
      if (parentScale[i] != 0) transform_.localScale[i] = scale[i] / parentScale[i];
  }
  world_.RefreshTree(*this);
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(world_, scene_, std::move(name));
  child->parent_ = this;
  SceneObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

SceneObject* SceneObject::ChildNamed(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name && !c->destroyPending()) return c.get();
  return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  c.name(name());
  components_.push_back(std::move(component));
  world_.Register(c);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace tide::engine
