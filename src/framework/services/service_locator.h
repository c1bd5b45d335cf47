#pragma once

#include <string_view>

#include "engine/object.h"
#include "engine/scene.h"
#include "framework/actions/action_list_manager.h"
#include "framework/camera/main_camera.h"
#include "framework/characters/dialogue.h"
#include "framework/characters/player.h"
#include "framework/characters/player_movement.h"
#include "framework/input/player_input.h"
#include "framework/scenes/navigation.h"
#include "framework/scenes/scene_settings.h"
#include "framework/services/quick_time_events.h"
#include "framework/services/scene_service.h"
#include "framework/variables/variables.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

class PersistentServices;
class SceneChanger;
class Settings;
class StateHandler;

// The way into the framework's services. One sits on each scene's game-engine object; the one
// that counts is the first live one of the open scenes (a sub-scene keeps its own switched off).
// Per-scene services are looked up on the game-engine object and cached until it changes.
class ServiceLocator : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "ServiceLocator";
  template <class V>
  void Fields(V&) {}

  static ServiceLocator* Find(engine::World& world);

  // The object that carries the scene's services: the one handed over last while it lives,
  // otherwise this locator's own object.
  engine::SceneObject* gameEngine() const;
  // Takes a new game-engine object and forgets every cached per-scene service.
  void gameEngine(engine::SceneObject* object);

  // Asked for by every visibility limiter each frame: the kept one is checked here, inline.
  MainCamera* mainCamera() {
    if (MainCamera* camera = mainCamera_.get(); camera && !camera->destroyPending()) return camera;
    return FindMainCamera();
  }
  void mainCamera(MainCamera* camera) { mainCamera_ = engine::Handle<MainCamera>(camera); }

  PlayerInput* playerInput() { return Lookup(playerInput_); }
  QuickTimeEvents* quickTimeEvents() { return Lookup(quickTimeEvents_); }
  SceneSettings* sceneSettings() { return Lookup(sceneSettings_); }
  Dialogue* dialogue() { return Lookup(dialogue_); }
  Navigation* navigation() { return Lookup(navigation_); }
  ActionListManager* actionListManager() { return Lookup(actionListManager_); }
  PlayerMovement* playerMovement() { return Lookup(playerMovement_); }
  LocalVariables* localVariables() { return Lookup(localVariables_); }
  Player* player();

  PersistentServices& persistent() const;
  SceneChanger& sceneChanger() const;
  StateHandler& stateHandler() const;
  const Settings& settings() const;

  // Starting the locator switches the engine log off and hands the host the framework's own
  // volume handler.
  void StartUp() override;

 protected:
  void OnFirstFrame() override { StartUp(); }

 private:
  MainCamera* FindMainCamera();
  template <class T>
  T* Lookup(engine::Handle<T>& cache) {
    if (T* t = cache.get(); t && !t->destroyPending()) return t;
    T* found = nullptr;
    if (engine::SceneObject* engineObject = gameEngine()) found = engineObject->Find<T>();
    if (!found) found = sceneObject().Find<T>();
    if (!found && sceneObject().scene()) found = sceneObject().scene()->FindComponent<T>();
    cache = engine::Handle<T>(found);
    return found;
  }

  engine::Handle<engine::SceneObject> gameEngine_;
  engine::Handle<MainCamera> mainCamera_;
  engine::Handle<PlayerInput> playerInput_;
  engine::Handle<QuickTimeEvents> quickTimeEvents_;
  engine::Handle<SceneSettings> sceneSettings_;
  engine::Handle<Dialogue> dialogue_;
  engine::Handle<Navigation> navigation_;
  engine::Handle<ActionListManager> actionListManager_;
  engine::Handle<PlayerMovement> playerMovement_;
  engine::Handle<LocalVariables> localVariables_;
  engine::Handle<Player> player_;
};

}  // namespace tide::framework
