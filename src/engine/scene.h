#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lookup_index.h"
#include "engine/object.h"
#include "engine/object_pool.h"
#include "engine/scene_object.h"

namespace tide::engine {

// One open scene: a name, a build index (-1 when the scene is not in the build) and its root
// objects. The world owns it; several can be open at once.
class Scene : public NamedObject {
 public:
  Scene(World& world, std::string name, int buildIndex);
  ~Scene() override;

  World& world() const { return world_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }

  SceneObject& CreateObject(std::string name);
  const std::vector<Pooled<SceneObject>>& roots() const { return roots_; }
  // First object with this name, searched depth first through the whole scene.
  SceneObject* FindObject(std::string_view name) const;

  // The first component of type T in this scene, depth first in root order. Inactive objects
  // are searched only when asked.
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    if constexpr (Component::LookedUpByKind<T>()) {
      for (Component* c : LookedUp())
        if (T* t = c->As<T>(); t && c->sceneObject().scene() == this && Reaches(*c, includeInactive)) return t;
    } else {
      if (!MayHold<T>()) return nullptr;
      for (const auto& root : roots_)
        if (!root->destroyPending())
          if (T* t = root->FindBelow<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  // Every component of type T in this scene, depth first in root order, appended to `out`.
  template <class T>
  void FindAllComponents(std::vector<T*>& out, bool includeInactive = false) const {
    if constexpr (Component::LookedUpByKind<T>()) {
      for (Component* c : LookedUp())
        if (T* t = c->As<T>(); t && c->sceneObject().scene() == this && Reaches(*c, includeInactive)) out.push_back(t);
    } else {
      if (!MayHold<T>()) return;
      for (const auto& root : roots_)
        if (!root->destroyPending()) root->FindAllBelow<T>(out, includeInactive);
    }
  }

  // Whether a walk from its scene's roots finds `component`: its root and it are not going, and
  // its object is on in the tree unless inactive ones are searched too.
  static bool Reaches(const Component& component, bool includeInactive) {
    if (component.destroyPending()) return false;
    const SceneObject* root = &component.sceneObject();
    bool on = root->switchedOn();
    while (root->parent()) {
      root = root->parent();
      on = on && root->switchedOn();
    }
    return !root->destroyPending() && (includeInactive || on);
  }

 private:
  friend class LifeCycle;
  // The world's components of the kinds looked up by kind, in tree order.
  const std::vector<Component*>& LookedUp() const;
  // Whether the world holds a component that can be a T (see LookupIndex::MayHold).
  template <class T>
  bool MayHold() const {
    return Lookups().template MayHold<T>();
  }
  const LookupIndex& Lookups() const;
  friend class SceneObject;

  World& world_;
  int buildIndex_;
  bool loaded_ = true;
  // Set when the scene closes with only childless roots that have no hooks for their going,
  // and cleared by anything that adds to it afterwards: its roots can then be freed in one
  // pass, without a walk that would run no hooks.
  bool plainClose_ = false;
  std::vector<Pooled<SceneObject>> roots_;
};

}  // namespace tide::engine
