/*
 * Owns the open scenes and the services they share, and drives each frame. A scene is opened by
 * copying its registry entry into Load(), which makes it and passes it to Build() to be filled and
 * announced to listeners. A closed scene moves to closing_, which Step() hands to the life cycle
 * at the end of the frame. Handles stand in for plain pointers wherever a scene or object may go
 * away in the meantime.
 */
#include "engine/world.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/analytics/analytics.h"
#include "engine/audio.h"
#include "engine/console_log_sink.h"
#include "engine/gui.h"
#include "engine/input/pointer_input.h"
#include "engine/layers.h"
#include "engine/life_cycle.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_registry.h"
#include "engine/time.h"
#include "engine/tree_walk.h"
#include "engine/web/web_browser.h"

namespace tide::engine {

// Members are constructed in the order they are declared and destroyed in reverse. The log and the
// lookups must stay above the life cycle, and the log above the preferences, because those are
// constructed with them.
struct World::Services {
  explicit Services(const std::filesystem::path& preferencesFile) : preferences(log, preferencesFile) {}

  Log log;
  LookupIndex lookups;
  LifeCycle lifeCycle{log, lookups};
  Time time;
  PreferenceStore preferences;
  Resources resources;
  Audio audio;
  Gui gui;
  Random random;
  PointerInput pointer;
  Layers layers;
  Analytics analytics;
  WebBrowser browser;
  SceneRegistry registry;
};

World::World(WorldOptions options)
    : services_(std::make_unique<Services>(options.preferencesFile)),
      screen_(options.screen),
      platform_(options.platform) {
  if (options.consoleLog) services_->log.AddSink(std::make_shared<ConsoleLogSink>());
  // Kept outside scenes_, so a Replace load, which closes everything in that list, leaves it and
  // its objects alone.
  persistent_ = std::make_unique<Scene>(*this, "KeptAcrossLoads", -1);
}

Log& World::log() { return services_->log; }
LifeCycle& World::lifeCycle() { return services_->lifeCycle; }
LookupIndex& World::lookups() const { return services_->lookups; }
Time& World::time() { return services_->time; }
PreferenceStore& World::preferences() { return services_->preferences; }
Resources& World::resources() { return services_->resources; }
Audio& World::audio() { return services_->audio; }
Gui& World::gui() { return services_->gui; }
Random& World::random() { return services_->random; }
PointerInput& World::pointer() { return services_->pointer; }
Layers& World::layers() { return services_->layers; }
Analytics& World::analytics() { return services_->analytics; }
WebBrowser& World::browser() { return services_->browser; }
SceneRegistry& World::sceneRegistry() { return services_->registry; }

World::~World() {
  // A world that goes away frees its objects without running their hooks.
  tearingDown_ = true;
  life_.End();  // nobody outside reaches a world that is going
  // Comes before the scenes are freed, while their objects still exist.
  services_->lifeCycle.TearDown();
  sceneLoadedListeners_.clear();
  scenes_.clear();
  closing_.clear();
  persistent_.reset();
}

// --- scenes ---

bool World::MakeActiveScene(Scene& scene) {
  // The kept-across-loads scene is refused: CreateObject() fills the active scene, and new objects
  // would then outlive the loads meant to clear them.
  if (!scene.isLoaded() || &scene == persistent_.get()) return false;
  active_ = Handle<Scene>(scene);
  return true;
}

// Makes an empty scene without running a builder or telling the scene-loaded listeners. It becomes
// active only when no other scene is.
Scene& World::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
  Scene& scene = *scenes_.back();
  services_->lifeCycle.ReuseStorage(scene);
  if (!active_) active_ = Handle<Scene>(scene);
  return scene;
}

Scene* World::OpenScene(std::string_view name, SceneOpenMode mode) {
  const auto* entry = services_->registry.Find(name);
  if (!entry) {
    services_->log.Error(fmt::format("Scene '{}' cannot be loaded: it is not registered", name));
    return nullptr;
  }
  return Load(entry->name, entry->buildIndex, entry->build, mode);
}

Scene* World::OpenScene(int buildIndex, SceneOpenMode mode) {
  const auto* entry = services_->registry.Find(buildIndex);
  if (!entry) {
    services_->log.Error(fmt::format("Scene with build index {} cannot be loaded: it is not registered", buildIndex));
    return nullptr;
  }
  return Load(entry->name, entry->buildIndex, entry->build, mode);
}

std::shared_ptr<AsyncSceneLoad> World::OpenSceneInBackground(std::string_view name, SceneOpenMode mode) {
  auto op = std::make_shared<AsyncSceneLoad>();
  // Only queued: the next Step() opens it on the thread that runs the frame. The -1 makes Step()
  // look the scene up by name.
  pendingLoads_.push_back(PendingLoad{std::string(name), -1, mode, op});
  return op;
}

std::shared_ptr<AsyncSceneLoad> World::OpenSceneInBackground(int buildIndex, SceneOpenMode mode) {
  auto op = std::make_shared<AsyncSceneLoad>();
  pendingLoads_.push_back(PendingLoad{std::string(), buildIndex, mode, op});
  return op;
}

// A builder may register scenes itself (content does as it loads), which moves or replaces the
// registry's entries: the entry's parts come in as copies.
Scene* World::Load(std::string name, int buildIndex, std::function<void(Scene&)> build, SceneOpenMode mode) {
  // Closing takes a scene out of the list, so the front is a different one each time round.
  if (mode == SceneOpenMode::Replace) {
    while (!scenes_.empty()) CloseScene(*scenes_.front());
  }
  scenes_.push_back(std::make_unique<Scene>(*this, name, buildIndex));
  Scene& scene = *scenes_.back();
  services_->lifeCycle.ReuseStorage(scene);
  // Set before the build, so that in a Replace load what the builder makes through
  // World::CreateObject() lands in the new scene. A scene opened beside others leaves the active
  // one as it is.
  if (mode == SceneOpenMode::Replace || !active_) active_ = Handle<Scene>(scene);
  return Build(scene, build, mode);
}

// Puts a fresh scene in the old one's place in the list, so the order of open scenes holds. Both
// checks come before anything is closed: on failure the scene stays open and null is returned.
Scene* World::ReopenScene(Scene& scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) {
    services_->log.Error(fmt::format("Scene '{}' cannot be built again: it is not open", scene.name()));
    return nullptr;
  }
  const auto* entry = services_->registry.Find(scene.name());
  if (!entry) {
    services_->log.Error(fmt::format("Scene '{}' cannot be built again: it is not registered", scene.name()));
    return nullptr;
  }
  // Copies: the builder may register scenes as it runs.
  const std::string name = entry->name;
  const int buildIndex = entry->buildIndex;
  const std::function<void(Scene&)> build = entry->build;
  // Read before the old scene closes; it decides whether the new one becomes active and which mode
  // the listeners are told.
  const bool wasActive = active_ == &scene;
  const size_t at = static_cast<size_t>(it - scenes_.begin());
  services_->lifeCycle.Close(scene);
  closing_.push_back(std::move(*it));
  scenes_[at] = std::make_unique<Scene>(*this, name, buildIndex);
  Scene& fresh = *scenes_[at];
  services_->lifeCycle.ReuseStorage(fresh);
  // Active while it builds, as a main scene opened alone is: what it makes looks for that.
  if (wasActive || !active_) active_ = Handle<Scene>(fresh);
  return Build(fresh, build, wasActive ? SceneOpenMode::Replace : SceneOpenMode::Beside);
}

// A builder that throws a standard exception is logged, and the scene stays open with whatever was
// made before the throw. EndBuild() and the listeners still run.
Scene* World::Build(Scene& scene, const std::function<void(Scene&)>& build, SceneOpenMode mode) {
  // What this returns goes back to EndBuild(), so a builder that opens another scene can carry on
  // with its own afterwards.
  Scene* outer = services_->lifeCycle.BeginBuild(scene);
  try {
    if (build) build(scene);
  } catch (const std::exception& e) {
    services_->log.Error(fmt::format("Scene '{}' failed to build: {}", scene.name(), e.what()));
  }
  services_->lifeCycle.EndBuild(outer);

  // A listener may close the scene, so the handle is tested before each call and its value is what
  // the caller gets, possibly null.
  Handle<Scene> loaded(scene);
  // Ended subscriptions and gone owners leave the list; a listener may add others meanwhile.
  std::erase_if(sceneLoadedListeners_, [](const auto& slot) {
    return !slot->listener || (slot->owned && (!slot->owner || slot->owner->destroyPending()));
  });
  // A copy of the list: a listener added during the round waits for the next load, and the shared
  // slots stay alive even if a nested load drops them from the original.
  const auto listeners = sceneLoadedListeners_;
  for (const auto& slot : listeners) {
    if (!loaded) break;
    // Tested again because an earlier listener in this round may have ended this one or destroyed
    // its owner.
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
  // A scene that is not in the list, such as one already closed, is left alone.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  services_->lifeCycle.Close(scene);
  // Moved rather than freed, since the call may come from code of an object in this very scene.
  closing_.push_back(std::move(*it));
  scenes_.erase(it);
  if (active_ == &scene) {
    active_.reset();
    // The first scene left in the list takes over; with none left there is no active scene.
    if (!scenes_.empty()) active_ = Handle<Scene>(*scenes_.front());
  }
}

// Returns the first match in list order; the kept-across-loads scene is not searched.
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
  // Ending only empties the slot, and a later Build() removes it, so a round in progress is not
  // disturbed. The weak pointer makes ending a subscription after the world has gone do nothing.
  return Subscription([weak] {
    if (auto s = weak.lock()) s->listener = nullptr;
  });
}

void World::AddSceneLoadedListener(const Component& owner, SceneLoadedListener listener) {
  // The final true marks the slot as owned. Without it, a slot whose owner has gone would look
  // like one that never had an owner, and would go on being called.
  sceneLoadedListeners_.push_back(std::make_shared<ListenerSlot>(
      ListenerSlot{std::move(listener), Handle<Component>(const_cast<Component*>(&owner)), true}));
}

// --- objects ---

SceneObject& World::CreateObject(std::string name) {
  Scene* scene = activeScene();
  // The new scene becomes active, so later objects join it instead of each making another.
  if (!scene) scene = &CreateScene("Untitled");
  return scene->CreateObject(std::move(name));
}

void World::KeepAcrossLoads(SceneObject& object) {
  // Climbs to the root so that the whole tree moves; a child passed on directly would be cut off
  // from its parent.
  SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  MoveObjectToScene(*root, *persistent_);
}

void World::MoveObjectToScene(SceneObject& object, Scene& scene) {
  if (object.scene() == &scene || !scene.isLoaded()) return;
  if (object.parent()) object.MoveUnder(nullptr);
  // Checked after the detach, as the life cycle is only asked to move an object that is in a
  // scene.
  if (!object.scene()) return;
  services_->lifeCycle.MoveToScene(object, scene);
}

void World::Destroy(SceneObject& object) { services_->lifeCycle.Destroy(object); }

void World::Destroy(Component& component) { services_->lifeCycle.Destroy(component); }

SceneObject* World::FindLabelled(std::string_view label) const {
  // The first that a walk of the open scenes and then the kept-across-loads one would find: it
  // skips what is switched off or going, with everything below it.
  for (SceneObject* o : services_->lookups.Labelled(*this)) {
    if (o->label() != label || !o->scene() || !o->scene()->isLoaded()) continue;
    const SceneObject* up = o;
    while (up && up->switchedOn() && !up->destroyPending()) up = up->parent();
    // Null means the climb passed the root, with the object and its ancestors all switched on and
    // none being destroyed.
    if (!up) return o;
  }
  return nullptr;
}

// --- posed objects ---

void World::Pose(SceneObject& object) {
  // Records the local values as they are now, overwriting an earlier record so that an object has
  // one entry. RestorePoses() writes them back each frame until Unpose().
  const Transform& t = object.transform();
  for (HeldPose& held : poses_)
    if (held.object.get() == &object) {
      held = {Handle<SceneObject>(object), t.localPosition, t.localRotation, t.localScale};
      return;
    }
  poses_.push_back({Handle<SceneObject>(object), t.localPosition, t.localRotation, t.localScale});
}

void World::Unpose(const SceneObject& object) {
  std::erase_if(poses_, [&](const HeldPose& held) { return held.object.get() == &object; });
}

bool World::Posed(const SceneObject& object) const {
  for (const HeldPose& held : poses_)
    if (held.object.get() == &object) return true;
  return false;
}

void World::RestorePoses() {
  // Entries of freed objects go first, because the loop below dereferences every handle.
  std::erase_if(poses_, [](const HeldPose& held) { return !held.object; });
  for (HeldPose& held : poses_) {
    Transform& t = held.object->transform();
    t.localPosition = held.position;
    t.localRotation = held.rotation;
    t.localScale = held.scale;
  }
}

// --- the frame loop ---

void World::Step(float deltaSeconds) {
  if (tearingDown_) return;
  services_->time.Advance(deltaSeconds);

  if (!pendingLoads_.empty()) {
    // Taken out before any load runs: a builder or listener may queue more, and those wait for the
    // next frame.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& load : loads) {
      Scene* scene = load.buildIndex >= 0 ? OpenScene(load.buildIndex, load.mode) : OpenScene(load.name, load.mode);
      load.op->scene = Handle<Scene>(scene);
      // Set for a failed load too, so whoever waits on it is not left waiting.
      load.op->isDone = true;
    }
  }

  services_->lifeCycle.RunFirstFrames();

  // Unspent time carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
  // about 0.01 for the next frame.
  physicsTime_ += services_->time.frameTime();
  const float fixedStep = services_->time.physicsStep();
  for (int steps = 0; physicsTime_ >= fixedStep; ++steps) {
    // With a step of 0.02, a frame of 0.5 owes 25 steps; eight run and the rest are dropped.
    if (steps == 8) {  // a long frame drops the backlog rather than spiralling
      physicsTime_ = 0;
      break;
    }
    // While this is set, Time::updateStep() answers with the physics step instead of the frame
    // time.
    services_->time.inPhysicsStep(true);
    services_->lifeCycle.RunPhysicsSteps();
    services_->time.inPhysicsStep(false);
    physicsTime_ -= fixedStep;
  }

  services_->lifeCycle.RunFrames();
  services_->lifeCycle.RunRoutines(RoutineTiming::AfterFrameUpdates);
  // Placed after the frame updates and their routines, so whatever they did to a posed object is
  // undone, and before the late frames, which see the held pose.
  RestorePoses();
  services_->lifeCycle.RunLateFrames();

  services_->gui.backend().BeginPass();
  services_->lifeCycle.RunGui();
  services_->gui.backend().EndPass();
  services_->lifeCycle.RunRoutines(RoutineTiming::EndOfFrame);

  // Runs last, so what was destroyed or closed during the frame is dealt with after the other
  // passes are done.
  services_->lifeCycle.DestroyPending(closing_);
}

}  // namespace tide::engine
