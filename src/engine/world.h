#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/life_token.h"
#include "engine/lookup_index.h"
#include "engine/object.h"
#include "engine/placements.h"
#include "engine/quaternion.h"
#include "engine/running_platform.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/subscription.h"

namespace tide::engine {

class Analytics;
class Audio;
class Gui;
class Layers;
class LifeCycle;
class Log;
class PointerInput;
class PreferenceStore;
class Random;
class Resources;
class SceneRegistry;
class Time;
class WebBrowser;

// Replace closes every open scene first; Beside opens the new one beside them.
enum class SceneOpenMode { Replace, Beside };

struct WorldOptions {
  bool consoleLog = true;
  std::filesystem::path preferencesFile;  // empty: preferences in memory only
  RunningPlatform platform = RunningPlatform::Desktop;
  Screen screen;
};

// A loading scene that completes at the start of the next frame.
struct AsyncSceneLoad {
  bool isDone = false;
  Handle<Scene> scene;
};

// The engine: open scenes, engine-wide services and the frame loop. Tests build one per test.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Expires when the world is destroyed, for whoever keeps a world it does not own.
  LifeToken::Watch lifeToken() const { return life_.watch(); }

  Log& log();
  // Every change to whether objects are created, live or destroyed goes through here.
  LifeCycle& lifeCycle();
  // The components looked up by kind and the labelled objects, kept as they come and go.
  LookupIndex& lookups() const;
  // Where its scene objects and components are made.
  ObjectPool& objectPool() { return pool_; }
  // Where its scene objects' positions, rotations and scales are kept.
  Placements& placements() { return placements_; }
  Time& time();
  PreferenceStore& preferences();
  Resources& resources();
  Audio& audio();
  Gui& gui();
  Screen& screen() { return screen_; }
  Random& random();
  PointerInput& pointer();
  Layers& layers();
  Analytics& analytics();
  WebBrowser& browser();
  SceneRegistry& sceneRegistry();
  RunningPlatform platform() const { return platform_; }
  void platform(RunningPlatform platform) { platform_ = platform; }

  // --- scenes ---
  // Open scenes in the order they were opened (the scene of objects kept across loads is not
  // among them).
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* activeScene() const { return active_.get(); }
  bool MakeActiveScene(Scene& scene);
  // Opens an empty scene beside the others; it becomes active when no scene is.
  Scene& CreateScene(std::string name, int buildIndex = -1);
  // Opens a registered scene. Replace closes every open scene first and makes the new one
  // active; Beside opens it beside them. nullptr (with an error logged) when not registered.
  Scene* OpenScene(std::string_view name, SceneOpenMode mode = SceneOpenMode::Replace);
  Scene* OpenScene(int buildIndex, SceneOpenMode mode = SceneOpenMode::Replace);
  std::shared_ptr<AsyncSceneLoad> OpenSceneInBackground(std::string_view name,
                                                        SceneOpenMode mode = SceneOpenMode::Replace);
  std::shared_ptr<AsyncSceneLoad> OpenSceneInBackground(int buildIndex, SceneOpenMode mode = SceneOpenMode::Replace);
  // Closes a scene: it leaves the open scenes at once, its objects go at the end of the frame.
  void CloseScene(Scene& scene);
  // Builds an open scene afresh from its registered builder, in its place among the open scenes
  // (the main scene stays the main one, a scene beside it stays beside): the old one closes as
  // CloseScene closes it. Listeners hear Replace for the active scene, else Beside. nullptr,
  // with an error logged, when the scene is not open or no longer registered.
  Scene* ReopenScene(Scene& scene);
  Scene* FindScene(std::string_view name) const;
  Scene* FindScene(int buildIndex) const;
  // Called after a scene has loaded and its objects have been created, until the returned
  // subscription goes.
  using SceneLoadedListener = std::function<void(Scene&, SceneOpenMode)>;
  [[nodiscard]] Subscription AddSceneLoadedListener(SceneLoadedListener listener);
  // The same, for as long as `owner` is there: not called once its destruction is pending.
  void AddSceneLoadedListener(const Component& owner, SceneLoadedListener listener);

  // The scene that holds objects kept across scene loads.
  Scene& persistentScene() { return *persistent_; }
  const Scene& persistentScene() const { return *persistent_; }

  // --- objects ---
  // A new root object in the active scene (an untitled scene is opened when none is).
  SceneObject& CreateObject(std::string name);
  void KeepAcrossLoads(SceneObject& object);
  void MoveObjectToScene(SceneObject& object, Scene& scene);
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // First active object with this label, in any open scene or the persistent one.
  SceneObject* FindLabelled(std::string_view label) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    if constexpr (Component::LookedUpByKind<T>()) {
      for (Component* c : lookups().Components(*this))
        if (T* t = c->As<T>(); t && c->sceneObject().scene()->isLoaded() && Scene::Reaches(*c, includeInactive))
          return t;
      return nullptr;
    } else {
      if (!lookups().MayHold<T>()) return nullptr;
      for (const auto& s : scenes_)
        if (T* t = s->FindComponent<T>(includeInactive)) return t;
      return persistent_->FindComponent<T>(includeInactive);
    }
  }
  // Every component of type T in the open scenes, then in the persistent one, depth first.
  template <class T>
  std::vector<T*> FindAllComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    if constexpr (Component::LookedUpByKind<T>()) {
      for (Component* c : lookups().Components(*this))
        if (T* t = c->As<T>(); t && c->sceneObject().scene()->isLoaded() && Scene::Reaches(*c, includeInactive))
          out.push_back(t);
    } else {
      if (!lookups().MayHold<T>()) return out;
      for (const auto& s : scenes_) s->FindAllComponents<T>(out, includeInactive);
      persistent_->FindAllComponents<T>(out, includeInactive);
    }
    return out;
  }

  // --- posed objects ---
  // The engine's stand-in for an animation pass: each frame, after the frame updates and before
  // the late hooks, every posed object is put back in its pose, so what a late hook adds to it
  // (a lip sync's turn of a jaw) starts from the pose again rather than from last frame's result.
  // Pose takes the object's local placement now as its pose (again, when already posed).
  void Pose(SceneObject& object);
  void Unpose(const SceneObject& object);
  bool Posed(const SceneObject& object) const;

  // --- the frame loop ---
  void Step(float deltaSeconds);
  void Run(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(deltaSeconds);
  }

 private:
  struct PendingLoad {
    std::string name;
    int buildIndex;
    SceneOpenMode mode;
    std::shared_ptr<AsyncSceneLoad> op;
  };
  struct ListenerSlot {
    SceneLoadedListener listener;  // empty once the subscription has ended
    Handle<Component> owner;
    bool owned = false;
  };

  // The engine-wide services, kept out of this header so that its includers need not see them.
  struct Services;

  Scene* Load(std::string name, int buildIndex, std::function<void(Scene&)> build, SceneOpenMode mode);
  // Builds a new open scene and tells the listeners.
  Scene* Build(Scene& scene, const std::function<void(Scene&)>& build, SceneOpenMode mode);

  // First, so it goes last: every object made in it is freed before it.
  ObjectPool pool_;
  Placements placements_;
  std::unique_ptr<Services> services_;
  Screen screen_;
  RunningPlatform platform_;

  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> closing_;
  Handle<Scene> active_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<std::shared_ptr<ListenerSlot>> sceneLoadedListeners_;
  struct HeldPose {
    Handle<SceneObject> object;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  void RestorePoses();
  std::vector<HeldPose> poses_;
  float physicsTime_ = 0;
  bool tearingDown_ = false;
  LifeToken life_;
};

}  // namespace tide::engine
