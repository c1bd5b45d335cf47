#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/vectors.h"
#include "engine/world.h"
#include "framework/scenes/scene_reference.h"
#include "framework/scenes/sub_scene_record.h"

namespace tide::framework {

class LocalVariables;
class SceneSettings;

// Moves the game between scenes: changes the main scene (storing the state of the one left),
// preloads, opens and closes scenes beside the main one and keeps their records.
class SceneChanger : public engine::Component {
 public:
  // Keeps the player's offset from the marker; the player starts the next scene at its entry
  // point plus that offset.
  void SetRelativePosition(const engine::Transform& marker);
  const std::optional<engine::Vector3>& relativePosition() const { return relativePosition_; }

  void PreloadScene(const SceneReference& scene);
  const std::optional<SceneReference>& preloadedScene() const { return preloaded_; }

  // Does nothing for the scene already open unless forceReload is set.
  void ChangeScene(const SceneReference& scene, bool saveCurrentScene, bool forceReload = false,
                   int removedCharacterId = 0);
  bool isLoading() const { return loading_ != nullptr; }
  int scenesChanged() const { return scenesChanged_; }

  std::vector<SubSceneRecord*> GetSubScenes();
  void RegisterSubScene(SubSceneRecord& record);
  // True when it has started opening the scene beside the others; false when it is open already
  // (or being opened, or not in the build).
  bool AddSubScene(const SceneReference& scene);
  // Refuses to close the only open scene; closing the main scene promotes the first sub-scene.
  void RemoveScene(const SceneReference& scene);

 protected:
  void OnCreated() override;

 private:
  // The full name and number of a scene in the build; unchanged for one that is not.
  SceneReference Resolve(const SceneReference& scene) const;
  engine::Scene* FindOpen(const SceneReference& scene) const;
  bool InBuild(const SceneReference& scene) const;
  void Prune();
  void OnSceneLoaded(engine::Scene& scene, engine::SceneOpenMode mode);

  std::optional<engine::Vector3> relativePosition_;
  // The offset that goes with the change under way, taken from relativePosition_ when the
  // change was accepted; a change refused meanwhile leaves it alone.
  std::optional<engine::Vector3> changeOffset_;
  std::optional<SceneReference> preloaded_;
  std::shared_ptr<engine::AsyncSceneLoad> loading_;
  std::vector<std::pair<SceneReference, std::shared_ptr<engine::AsyncSceneLoad>>> adding_;
  std::vector<engine::Handle<SubSceneRecord>> subScenes_;
  int scenesChanged_ = 0;
};

}  // namespace tide::framework
