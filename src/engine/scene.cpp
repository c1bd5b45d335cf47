#include "engine/scene.h"

#include <functional>

namespace tide::engine {

Scene::Scene(World& world, std::string name, int buildIndex) : world_(world), buildIndex_(buildIndex) {
  this->name(std::move(name));
}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
  auto object = std::make_unique<SceneObject>(world_, this, std::move(name));
  SceneObject& ref = *object;
  roots_.push_back(std::move(object));
  return ref;
}

SceneObject* Scene::FindObject(std::string_view name) const {
  std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
    if (o.destroyPending()) return nullptr;
    if (o.name() == name) return &o;
    for (const auto& child : o.children())
      if (SceneObject* found = search(*child)) return found;
    return nullptr;
  };
  for (const auto& root : roots_)
    if (SceneObject* found = search(*root)) return found;
  return nullptr;
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& object) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == &object) {
      auto owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  object->parent_ = nullptr;
  object->SetSceneRecursive(this);
  roots_.push_back(std::move(object));
}

}  // namespace tide::engine
