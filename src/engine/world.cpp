#include "engine/world.h"

#include <fmt/format.h>

#include <algorithm>

namespace tide::engine {

World::World(WorldOptions options)
    : preferences_(log_, options.preferencesFile), screen_(options.screen), platform_(options.platform) {
  if (options.consoleLog) log_.AddSink(std::make_shared<ConsoleLogSink>());
  persistent_ = std::make_unique<Scene>(*this, "KeptAcrossLoads", -1);
}

World::~World() {
  // A world that goes away frees its objects without running their hooks.
  tearingDown_ = true;
  life_.End();  // nobody outside reaches a world that is going
  routines_.clear();
  pendingCreated_.clear();
  components_.clear();
  scenes_.clear();
  closing_.clear();
  persistent_.reset();
}

// --- scenes ---

bool World::MakeActiveScene(Scene& scene) {
  if (!scene.isLoaded() || &scene == persistent_.get()) return false;
  active_ = Handle<Scene>(scene);
  return true;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
  Scene& scene = *scenes_.back();
  if (!active_) active_ = Handle<Scene>(scene);
  return scene;
}

Scene* World::OpenScene(std::string_view name, SceneOpenMode mode) {
  const auto* entry = registry_.Find(name);
  if (!entry) {
    log_.Error(fmt::format("Scene '{}' cannot be loaded: it is not registered", name));
    return nullptr;
  }
  return Load(*entry, mode);
}

Scene* World::OpenScene(int buildIndex, SceneOpenMode mode) {
  const auto* entry = registry_.Find(buildIndex);
  if (!entry) {
    log_.Error(fmt::format("Scene with build index {} cannot be loaded: it is not registered", buildIndex));
    return nullptr;
  }
  return Load(*entry, mode);
}

std::shared_ptr<AsyncSceneLoad> World::OpenSceneInBackground(std::string_view name, SceneOpenMode mode) {
  auto op = std::make_shared<AsyncSceneLoad>();
  pendingLoads_.push_back(PendingLoad{std::string(name), -1, mode, op});
  return op;
}

std::shared_ptr<AsyncSceneLoad> World::OpenSceneInBackground(int buildIndex, SceneOpenMode mode) {
  auto op = std::make_shared<AsyncSceneLoad>();
  pendingLoads_.push_back(PendingLoad{std::string(), buildIndex, mode, op});
  return op;
}

Scene* World::Load(const SceneRegistry::Entry& registered, SceneOpenMode mode) {
  // A builder may register scenes itself (content does as it loads), which moves or replaces the
  // registry's entries: build from a copy.
  const SceneRegistry::Entry entry = registered;
  if (mode == SceneOpenMode::Replace) {
    while (!scenes_.empty()) CloseScene(*scenes_.front());
  }
  scenes_.push_back(std::make_unique<Scene>(*this, entry.name, entry.buildIndex));
  Scene& scene = *scenes_.back();
  if (mode == SceneOpenMode::Replace || !active_) active_ = Handle<Scene>(scene);

  Scene* outer = building_;
  building_ = &scene;
  try {
    if (entry.build) entry.build(scene);
  } catch (const std::exception& e) {
    log_.Error(fmt::format("Scene '{}' failed to build: {}", entry.name, e.what()));
  }
  building_ = outer;
  FlushCreated();

  Handle<Scene> loaded(scene);
  auto listeners = sceneLoadedListeners_;
  for (auto& listener : listeners) {
    if (!loaded) break;
    listener(scene, mode);
  }
  return loaded.get();
}

void World::CloseScene(Scene& scene) {
  if (&scene == persistent_.get()) return;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  scene.loaded_ = false;
  for (const auto& root : scene.roots_) Destroy(*root);
  closing_.push_back(std::move(*it));
  scenes_.erase(it);
  if (active_ == &scene) {
    active_.reset();
    if (!scenes_.empty()) active_ = Handle<Scene>(*scenes_.front());
  }
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* World::FindScene(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

void World::AddSceneLoadedListener(std::function<void(Scene&, SceneOpenMode)> listener) {
  sceneLoadedListeners_.push_back(std::move(listener));
}

// --- objects ---

SceneObject& World::CreateObject(std::string name) {
  Scene* scene = activeScene();
  if (!scene) scene = &CreateScene("Untitled");
  return scene->CreateObject(std::move(name));
}

void World::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  MoveObjectToScene(*root, *persistent_);
}

void World::MoveObjectToScene(SceneObject& object, Scene& scene) {
  if (object.scene() == &scene || !scene.isLoaded()) return;
  if (object.parent()) object.MoveUnder(nullptr);
  Scene* from = object.scene();
  if (!from) return;
  auto owned = from->TakeRoot(object);
  if (owned) scene.AddRoot(std::move(owned));
}

void World::Destroy(SceneObject& object) {
  if (object.destroyPending()) return;
  MarkDestroyed(object);
}

void World::Destroy(Component& component) {
  if (component.destroyPending()) return;
  component.destroyPending_ = true;
  destroyComponents_.push_back(Handle<Component>(component));
}

SceneObject* World::FindLabelled(std::string_view label) const {
  std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
    if (o.destroyPending() || !o.switchedOn()) return nullptr;
    if (o.label == label) return &o;
    for (const auto& child : o.children())
      if (SceneObject* found = search(*child)) return found;
    return nullptr;
  };
  auto searchScene = [&](const Scene& s) -> SceneObject* {
    for (const auto& root : s.roots())
      if (SceneObject* found = search(*root)) return found;
    return nullptr;
  };
  for (const auto& s : scenes_)
    if (SceneObject* found = searchScene(*s)) return found;
  return searchScene(*persistent_);
}

// --- component life ---

void World::Register(Component& component) {
  components_.push_back(&component);
  // Only the scene being built waits; objects elsewhere (the persistent holder, say) get
  // their hooks at once.
  if (building_ && component.owner_->scene() == building_) {
    component.queued_ = true;
    pendingCreated_.push_back(Handle<Component>(component));
  } else {
    Refresh(component);
  }
}

void World::FlushCreated() {
  // Everything queued is released, except what belongs to a scene whose build is still running
  // (a builder that loaded another scene).
  std::vector<Handle<Component>> ready;
  std::erase_if(pendingCreated_, [&](Handle<Component>& handle) {
    Component* c = handle.get();
    if (c && building_ && c->owner_->scene() == building_) return false;
    if (c) ready.push_back(handle);
    return true;
  });
  for (auto& handle : ready) {
    if (Component* c = handle.get()) {
      c->queued_ = false;
      Refresh(*c);
    }
  }
}

void World::Refresh(Component& c) {
  if (c.destroyPending_ || c.queued_ || tearingDown_) return;
  Handle<Component> alive(c);
  if (!c.created_) {
    if (!c.owner_->onInTree()) return;
    c.created_ = true;
    Guard(c, "OnCreated", [&] { c.OnCreated(); });
    if (!alive || c.destroyPending_) return;
  }
  bool shouldBeLive = c.isLive();
  if (shouldBeLive && !c.live_) {
    c.live_ = true;
    Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
  } else if (!shouldBeLive && c.live_) {
    c.live_ = false;
    Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
}

void World::RefreshTree(SceneObject& object) {
  Handle<SceneObject> alive(object);
  // Hooks may add components or children; walk by index over what is there.
  for (size_t i = 0; i < object.components_.size() && alive; ++i) Refresh(*object.components_[i]);
  for (size_t i = 0; alive && i < object.children_.size(); ++i) RefreshTree(*object.children_[i]);
}

void World::MarkDestroyed(SceneObject& object) {
  // Every descendant is queued as well: one moved out from under its parent before the frame
  // ends still goes, rather than lingering marked as destroyed until its scene frees it unasked.
  // Those that go with their parent leave an empty handle behind.
  object.destroyPending_ = true;
  destroyObjects_.push_back(Handle<SceneObject>(object));
  for (auto& c : object.components_) c->destroyPending_ = true;
  for (auto& child : object.children_) MarkDestroyed(*child);
}

void World::DestroyComponentNow(Component& c) {
  if (c.live_) {
    c.live_ = false;
    Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
  if (c.created_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  std::erase(components_, &c);
}

void World::DestroyNow(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) DestroyComponentNow(*object.components_[i]);
  // Each child takes itself out of children_ as it goes.
  while (!object.children_.empty()) {
    SceneObject& child = *object.children_.front();
    child.destroyPending_ = true;
    DestroyNow(child);
  }
  // Now free it from whatever owns it.
  if (SceneObject* parent = object.parent_) {
    std::erase_if(parent->children_, [&](const auto& c) { return c.get() == &object; });
  } else if (object.scene_) {
    object.scene_->TakeRoot(object);  // the returned owner frees the object here
  }
}

void World::DestroyPending() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& handle : components) {
      Component* c = handle.get();
      if (!c) continue;
      DestroyComponentNow(*c);
      auto& list = c->owner_->components_;
      std::erase_if(list, [&](const auto& owned) { return owned.get() == c; });
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& handle : objects)
      if (SceneObject* o = handle.get()) DestroyNow(*o);
    // A hook may have made objects in a scene that had already closed (its own, from
    // OnDestroyed): they go the same way before the scene is freed under them.
    if (destroyObjects_.empty() && destroyComponents_.empty())
      for (const auto& scene : closing_)
        for (const auto& root : scene->roots_) MarkDestroyed(*root);
  }
  closing_.clear();
}

// --- the frame loop ---

template <class Hook>
void World::Guard(Component& component, const char* hookName, Hook&& hook) {
  try {
    hook();
  } catch (const std::exception& e) {
    log_.Error(fmt::format("{} on {} failed in {}: {}", component.TypeName(), component.sceneObject().name(), hookName,
                           e.what()),
               &component.sceneObject());
  } catch (...) {
    log_.Error(fmt::format("{} on {} failed in {}: unknown error", component.TypeName(), component.sceneObject().name(),
                           hookName),
               &component.sceneObject());
  }
}

template <class Hook>
void World::ForEachLive(const char* hookName, Hook&& hook) {
  // Components added during the pass wait for their first frame; destruction waits for the end
  // of the frame, so the list only grows while we walk it.
  const size_t count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->destroyPending_ || !c->live_ || !c->started_) continue;
    Guard(*c, hookName, [&] { hook(*c); });
  }
}

void World::RunRoutines() {
  const size_t count = routines_.size();
  bool finished = false;
  for (size_t i = 0; i < count; ++i) {
    if (!routines_[i].routine) {
      finished = true;
      continue;
    }
    Component* owner = routines_[i].alive.get();
    if (!owner || owner->destroyPending_ || !owner->live_) {
      routines_[i].routine = nullptr;
      finished = true;
      continue;
    }
    // The routine may start others, which can move the list: call it from a local.
    Routine routine = std::move(routines_[i].routine);
    bool more = false;
    Guard(*owner, "a routine", [&] { more = routine(); });
    if (more && routines_[i].owner == owner) {
      routines_[i].routine = std::move(routine);
    } else {
      finished = true;
    }
  }
  if (finished) std::erase_if(routines_, [](const RoutineSlot& s) { return !s.routine; });
}

void World::Step(float deltaSeconds) {
  if (tearingDown_) return;
  time_.Advance(deltaSeconds);

  if (!pendingLoads_.empty()) {
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& load : loads) {
      Scene* scene = load.buildIndex >= 0 ? OpenScene(load.buildIndex, load.mode) : OpenScene(load.name, load.mode);
      load.op->scene = Handle<Scene>(scene);
      load.op->isDone = true;
    }
  }

  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->destroyPending_ || !c->live_ || c->started_) continue;
    c->started_ = true;
    Guard(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
  }

  physicsTime_ += time_.frameTime();
  const float fixedStep = time_.physicsStep();
  for (int steps = 0; physicsTime_ >= fixedStep; ++steps) {
    if (steps == 8) {  // a long frame drops the backlog rather than spiralling
      physicsTime_ = 0;
      break;
    }
    time_.inPhysicsStep(true);
    ForEachLive("OnPhysicsStep", [](Component& c) { c.OnPhysicsStep(); });
    time_.inPhysicsStep(false);
    physicsTime_ -= fixedStep;
  }

  ForEachLive("OnFrame", [](Component& c) { c.OnFrame(); });
  RunRoutines();
  ForEachLive("OnLateFrame", [](Component& c) { c.OnLateFrame(); });

  gui_.backend().BeginPass();
  ForEachLive("OnGui", [](Component& c) { c.OnGui(); });
  gui_.backend().EndPass();

  DestroyPending();
}

}  // namespace tide::engine
