/*
 * Carries the game from one main scene to the next and tracks the scenes open beside it.
 * ChangeScene turns down requests it can't serve, stores the scene being left and starts the load;
 * OnSceneLoaded then finishes the job by restoring records and placing the player. The player's
 * offset travels from relativePosition_ to changeOffset_ and is spent on arrival. A sub-scene
 * waits in adding_ while it loads and is listed in subScenes_ once its record registers.
 */
#include "framework/scenes/scene_changer.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/scene_registry.h"
#include "framework/characters/player.h"
#include "framework/debug_log.h"
#include "framework/save/scene_store.h"
#include "framework/scenes/marker.h"
#include "framework/scenes/scene_settings.h"
#include "framework/scenes/sub_scene_record.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"

namespace tide::framework {

void SceneChanger::OnCreated() {
  // Heard for as long as this changer is there.
  world().AddSceneLoadedListener(
      *this, [this](engine::Scene& scene, engine::SceneOpenMode mode) { OnSceneLoaded(scene, mode); });
}

void SceneChanger::SetRelativePosition(const engine::Transform& marker) {
  ServiceLocator* locator = ServiceLocator::Find(world());
  Player* player = locator ? locator->player() : nullptr;
  // The active scene is searched only when the locator is absent or has no player.
  if (!player && world().activeScene()) player = world().activeScene()->FindComponent<Player>();
  if (!player) return;
  // With the player at x 5 and the marker at x 4 the offset is 1, so a next start at x 10 puts the
  // player at x 11.
  relativePosition_ = player->sceneObject().transform().position() - marker.position();
}

void SceneChanger::PreloadScene(const SceneReference& scene) {
  // Builders make scenes at once, so a preload only has to remember what comes next.
  preloaded_ = scene;
}

SceneReference SceneChanger::Resolve(const SceneReference& scene) const {
  auto& registry = world().sceneRegistry();
  // An empty name means the scene is asked for by number.
  const auto* entry = scene.name.empty() ? registry.Find(scene.number) : registry.Find(scene.name);
  return entry ? SceneReference(entry->name, entry->buildIndex) : scene;
}

engine::Scene* SceneChanger::FindOpen(const SceneReference& scene) const {
  const SceneReference full = Resolve(scene);
  for (const auto& open : world().scenes())
    if (open->isLoaded() && full.Matches(*open)) return open.get();
  return nullptr;
}

bool SceneChanger::InBuild(const SceneReference& scene) const {
  auto& registry = world().sceneRegistry();
  return scene.name.empty() ? registry.Find(scene.number) != nullptr : registry.Find(scene.name) != nullptr;
}

void SceneChanger::ChangeScene(const SceneReference& scene, bool saveCurrentScene, bool forceReload,
                               int removedCharacterId) {
  (void)removedCharacterId;  // no character is left behind by these changes
  // The offset was kept for this change; a refused change must not hand it to a later one.
  if (isLoading()) {
    relativePosition_.reset();
    DebugLog::Warning(world(), fmt::format("Cannot change to scene {} while another scene is loading", scene.Label()));
    return;
  }
  engine::Scene* current = world().activeScene();
  if (current && Resolve(scene).Matches(*current) && !forceReload) {
    relativePosition_.reset();
    return;
  }
  if (!InBuild(scene)) {
    relativePosition_.reset();
    DebugLog::Error(world(), fmt::format("Cannot change to scene {}: it is not in the build", scene.Label()));
    return;
  }
  // Storing comes after every refusal, so a refused change leaves the store alone, and before the
  // opening, while the old scene's recorders can still be read.
  if (saveCurrentScene && current) PersistentServices::Get(world()).sceneStore().SaveScene(*current);
  if (preloaded_ && preloaded_->Matches(scene)) preloaded_.reset();
  subScenes_.clear();  // they close with the main scene
  // Set before the load begins, so it is ready whenever OnSceneLoaded runs. With no offset kept,
  // this also clears one left from an earlier change.
  changeOffset_ = std::exchange(relativePosition_, std::nullopt);

  const bool async = PersistentServices::Get(world()).settings().useAsyncLoading;
  if (async) {
    // While this is set isLoading() is true and further changes are refused, until OnSceneLoaded
    // resets it.
    loading_ =
        scene.name.empty() ? world().OpenSceneInBackground(scene.number) : world().OpenSceneInBackground(scene.name);
  } else if (scene.name.empty()) {
    world().OpenScene(scene.number);
  } else {
    world().OpenScene(scene.name);
  }
}

void SceneChanger::OnSceneLoaded(engine::Scene& scene, engine::SceneOpenMode mode) {
  // A scene opened beside the main one must not end a pending main change or use up its offset.
  if (mode != engine::SceneOpenMode::Replace) return;
  loading_.reset();
  ++scenesChanged_;
  // Records go back first, so the placement below overrides a player position that a record
  // restored.
  PersistentServices::Get(world()).sceneStore().RestoreScene(scene);
  if (changeOffset_) {
    const engine::Vector3 offset = *changeOffset_;
    // Spent even if the new scene has no player or start marker, so it can't leak into a later
    // change.
    changeOffset_.reset();
    SceneSettings* settings = scene.FindComponent<SceneSettings>();
    Player* player = scene.FindComponent<Player>();
    Marker* start = settings ? settings->defaultPlayerStart.get() : nullptr;
    if (player && start)
      player->sceneObject().transform().position(start->sceneObject().transform().position() + offset);
  }
}

void SceneChanger::Prune() {
  // The tests run in this order because each one guards the pointer that the next follows.
  std::erase_if(subScenes_, [](const engine::Handle<SubSceneRecord>& h) {
    SubSceneRecord* r = h.get();
    return !r || r->destroyPending() || !r->sceneObject().scene() || !r->sceneObject().scene()->isLoaded();
  });
  std::erase_if(adding_, [](const auto& entry) { return entry.second->isDone; });
}

std::vector<SubSceneRecord*> SceneChanger::GetSubScenes() {
  Prune();
  std::vector<SubSceneRecord*> out;
  for (auto& h : subScenes_) out.push_back(h.get());
  return out;
}

void SceneChanger::RegisterSubScene(SubSceneRecord& record) {
  Prune();
  // A second registration keeps the record's first place, which matters because RemoveScene
  // promotes the front one.
  for (auto& h : subScenes_)
    if (h.get() == &record) return;
  subScenes_.emplace_back(record);
}

bool SceneChanger::AddSubScene(const SceneReference& scene) {
  Prune();
  if (FindOpen(scene)) return false;
  // Pending loads are kept in resolved form, so a scene requested as number 3 and then by its name
  // is recognised as the same one.
  const SceneReference full = Resolve(scene);
  for (const auto& [pending, op] : adding_)
    if (pending.Matches(full)) return false;
  if (!InBuild(scene)) {
    DebugLog::Error(world(), fmt::format("Cannot open scene {}: it is not in the build", scene.Label()));
    return false;
  }
  auto op = scene.name.empty() ? world().OpenSceneInBackground(scene.number, engine::SceneOpenMode::Beside)
                               : world().OpenSceneInBackground(scene.name, engine::SceneOpenMode::Beside);
  adding_.emplace_back(full, std::move(op));
  return true;
}

void SceneChanger::RemoveScene(const SceneReference& scene) {
  engine::Scene* open = FindOpen(scene);
  if (!open) {
    DebugLog::Warning(world(), fmt::format("Cannot remove scene {}: it is not open", scene.Label()));
    return;
  }
  if (world().scenes().size() == 1) {
    DebugLog::Warning(world(), fmt::format("Cannot remove scene {}: it is the only open scene", scene.Label()));
    return;
  }
  // Must be read before the scene closes, when the pointer can still be compared with the active
  // scene.
  const bool wasMain = open == world().activeScene();
  world().CloseScene(*open);
  // Drops the closed scene's own record, so that it can't be the one promoted below.
  Prune();
  if (!wasMain) return;
  if (!subScenes_.empty()) {
    // Copied out because erasing destroys the list's element; the record leaves the list before
    // MakeMain, as it is no longer a sub-scene.
    engine::Handle<SubSceneRecord> next = subScenes_.front();
    subScenes_.erase(subScenes_.begin());
    if (SubSceneRecord* record = next.get()) record->MakeMain();
  }
}

}  // namespace tide::framework
