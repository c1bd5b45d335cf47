#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/save/save_system.h"
#include "framework/services/state_handler.h"
#include "framework/settings/settings.h"
#include "framework/variables/variables.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

class ActionListRunner;
class HostServices;
class Options;
class PlayerMenus;
class RuntimeInventory;
class SaveSystem;
class SceneChanger;
class SceneStore;
class StateHandler;

// The framework's services that outlive scenes: the scene changer, the per-scene storage, the
// state handler, the options, the action-list runner and the save system. They sit on one object,
// "PersistentServices", kept across scene loads and made on first use.
class PersistentServices : public engine::Component {
 public:
  static constexpr const char* kObjectName = "PersistentServices";

  static PersistentServices& Get(engine::World& world);
  static PersistentServices* Find(engine::World& world);

  // Each service is held weakly: one destroyed on its own is made again on its next use, so
  // nobody reads a freed service.
  SceneChanger& sceneChanger() const { return Service(sceneChanger_); }
  SceneStore& sceneStore() const { return Service(sceneStore_); }
  StateHandler& stateHandler() const { return Service(stateHandler_); }
  Options& options() const { return Service(options_); }
  ActionListRunner& runner() const { return Service(runner_); }
  SaveSystem& saveSystem() const { return Service(saveSystem_); }
  RuntimeInventory& runtimeInventory() const { return Service(runtimeInventory_); }
  PlayerMenus& playerMenus() const { return Service(playerMenus_); }
  VariableList& globalVariables() { return globalVariables_; }

  // The settings manager of the references asset; the framework's defaults without one.
  Settings& settings();
  // Replaces the defaults used when the references asset names no settings manager.
  Settings& defaultSettings() { return defaults_; }

  HostServices* hostServices() const { return host_.get(); }
  void hostServices(std::shared_ptr<HostServices> host) { host_ = std::move(host); }

  // A rising counter, for the order in which services wake and start.
  long NextTicket() { return ++ticket_; }

 private:
  void Build();

  template <class T>
  T& Service(engine::Handle<T>& slot) const;

  mutable engine::Handle<SceneChanger> sceneChanger_;
  mutable engine::Handle<SceneStore> sceneStore_;
  mutable engine::Handle<StateHandler> stateHandler_;
  mutable engine::Handle<Options> options_;
  mutable engine::Handle<ActionListRunner> runner_;
  mutable engine::Handle<SaveSystem> saveSystem_;
  mutable engine::Handle<RuntimeInventory> runtimeInventory_;
  mutable engine::Handle<PlayerMenus> playerMenus_;
  VariableList globalVariables_;
  Settings defaults_;
  std::shared_ptr<HostServices> host_;
  long ticket_ = 0;
};

}  // namespace tide::framework
