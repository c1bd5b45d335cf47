#include "engine/world.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/console_log_sink.h"
#include "engine/tree_walk.h"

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
  lifeCycle_.TearDown();
  sceneLoadedListeners_.clear();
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
  lifeCycle_.ReuseStorage(scene);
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
  lifeCycle_.ReuseStorage(scene);
  if (mode == SceneOpenMode::Replace || !active_) active_ = Handle<Scene>(scene);

  Scene* outer = lifeCycle_.BeginBuild(scene);
  try {
    if (entry.build) entry.build(scene);
  } catch (const std::exception& e) {
    log_.Error(fmt::format("Scene '{}' failed to build: {}", entry.name, e.what()));
  }
  lifeCycle_.EndBuild(outer);

  Handle<Scene> loaded(scene);
  // Ended subscriptions and gone owners leave the list; a listener may add others meanwhile.
  std::erase_if(sceneLoadedListeners_, [](const auto& slot) {
    return !slot->listener || (slot->owned && (!slot->owner || slot->owner->destroyPending()));
  });
  const auto listeners = sceneLoadedListeners_;
  for (const auto& slot : listeners) {
    if (!loaded) break;
    if (!slot->listener) continue;
    if (slot->owned && (!slot->owner || slot->owner->destroyPending())) continue;
    // A copy: the listener may end its own subscription as it runs.
    auto listener = slot->listener;
    listener(scene, mode);
  }
  return loaded.get();
}

void World::CloseScene(Scene& scene) {
  if (&scene == persistent_.get()) return;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  lifeCycle_.Close(scene);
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

Subscription World::AddSceneLoadedListener(SceneLoadedListener listener) {
  auto slot = std::make_shared<ListenerSlot>(ListenerSlot{std::move(listener)});
  sceneLoadedListeners_.push_back(slot);
  std::weak_ptr<ListenerSlot> weak = slot;
  return Subscription([weak] {
    if (auto s = weak.lock()) s->listener = nullptr;
  });
}

void World::AddSceneLoadedListener(const Component& owner, SceneLoadedListener listener) {
  sceneLoadedListeners_.push_back(std::make_shared<ListenerSlot>(
      ListenerSlot{std::move(listener), Handle<Component>(const_cast<Component*>(&owner)), true}));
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
  if (!object.scene()) return;
  lifeCycle_.MoveToScene(object, scene);
}

void World::Destroy(SceneObject& object) { lifeCycle_.Destroy(object); }

void World::Destroy(Component& component) { lifeCycle_.Destroy(component); }

SceneObject* World::FindLabelled(std::string_view label) const {
  SceneObject* found = nullptr;
  auto visit = [&](SceneObject& o) {
    if (!o.switchedOn()) return WalkStep::SkipChildren;
    if (o.label != label) return WalkStep::Continue;
    found = &o;
    return WalkStep::Stop;
  };
  for (const auto& s : scenes_)
    if (!WalkTree(*s, visit)) return found;
  WalkTree(*persistent_, visit);
  return found;
}

// --- the frame loop ---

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

  lifeCycle_.RunFirstFrames();

  physicsTime_ += time_.frameTime();
  const float fixedStep = time_.physicsStep();
  for (int steps = 0; physicsTime_ >= fixedStep; ++steps) {
    if (steps == 8) {  // a long frame drops the backlog rather than spiralling
      physicsTime_ = 0;
      break;
    }
    time_.inPhysicsStep(true);
    lifeCycle_.RunPhysicsSteps();
    time_.inPhysicsStep(false);
    physicsTime_ -= fixedStep;
  }

  lifeCycle_.RunFrames();
  lifeCycle_.RunRoutines(RoutineTiming::AfterFrameUpdates);
  lifeCycle_.RunLateFrames();

  gui_.backend().BeginPass();
  lifeCycle_.RunGui();
  gui_.backend().EndPass();
  lifeCycle_.RunRoutines(RoutineTiming::EndOfFrame);

  lifeCycle_.DestroyPending(closing_);
}

}  // namespace tide::engine
