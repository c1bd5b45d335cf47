#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/object_pool.h"
#include "engine/small_list.h"
#include "engine/transform.h"

namespace tide::engine {

class Scene;

// A node of a scene: a name, a label, a layer, a transform, components and children. Aligned
// to a cache line (the pool gives it a slot on a line start), so that each of its lines always
// holds the same fields.
class alignas(64) SceneObject : public Object {
  // First, for the walks over a scene (liveness, destruction, lookups): what they read shares
  // the object's first two cache lines. Its placement lives apart (see Placements).
  bool active_ = true;
  bool goingHooks_ = false;  // some component of it has OnDisabled or OnDestroyed
  bool labelled_ = false;    // in the world's list of labelled objects

 public:
  using ComponentList = SmallList<Pooled<Component>, 2>;
  // Pooled in chunks of its own: a component class of the same size then still lies side by
  // side with its own kind, as the frame passes want.
  static constexpr bool kPoolApart = true;

 private:
  ComponentList components_;  // in the order they were added; the first two kept inside
  SceneObject* parent_ = nullptr;
  std::vector<Pooled<SceneObject>> children_;
  Transform transform_;  // names its values in the world's placements
  World& world_;
  Scene* scene_;
  std::string name_;
  std::string label_;

 public:
  SceneObject(World& world, Scene* scene, std::string name);
  ~SceneObject() override;

  const std::string& name() const final { return name_; }
  void name(std::string value) final { name_ = std::move(value); }

  World& world() const { return world_; }
  Scene* scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // A role the game looks objects up by ("MainCamera"); empty when none.
  const std::string& label() const { return label_; }
  void label(std::string value);
  int layer = 0;

  bool switchedOn() const { return active_; }
  bool onInTree() const;
  void SwitchOn(bool active);

  SceneObject* parent() const { return parent_; }
  const std::vector<Pooled<SceneObject>>& children() const { return children_; }
  // Moves this object under `parent` (nullptr: to the root of its scene). Keeps the world
  // position, rotation and scale when `keepWorld` is set.
  void MoveUnder(SceneObject* parent, bool keepWorld = true);
  SceneObject& CreateChild(std::string name);
  SceneObject* ChildNamed(std::string_view name) const;

  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = pool().template Make<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), Component::HooksOf<T>(), Component::TypeIndex<T>());
    return ref;
  }

  template <class T>
  T* Find() const {
    for (const auto& c : components_)
      if (T* t = c->template As<T>(); t && !c->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    FindAll<T>(out);
    return out;
  }
  // Appends to `out`, which a caller can keep to look up without allocating.
  template <class T>
  void FindAll(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (T* t = c->template As<T>(); t && !c->destroyPending()) out.push_back(t);
  }
  // On this object or the nearest parent that has one.
  template <class T>
  T* FindUp() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->Find<T>()) return t;
    return nullptr;
  }
  // On this object or any descendant, depth first.
  template <class T>
  T* FindBelow(bool includeInactive = false) const {
    if (!includeInactive && !onInTree()) return nullptr;
    if (T* t = Find<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->FindBelow<T>(includeInactive)) return t;
    return nullptr;
  }

  // Every component of type T on this object and its descendants, depth first, appended to `out`.
  template <class T>
  void FindAllBelow(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !onInTree()) return;
    FindAll<T>(out);
    for (const auto& child : children_) child->FindAllBelow<T>(out, includeInactive);
  }

  // Its components, in the order they were added.
  const ComponentList& components() const { return components_; }

 private:
  friend class LifeCycle;

  void Attach(Pooled<Component> component, HookMask hooks, int typeIndex);
  ObjectPool& pool() const;
};

}  // namespace tide::engine
