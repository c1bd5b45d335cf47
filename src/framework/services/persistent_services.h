#pragma once

#include <memory>

#include "engine/component.h"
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

  SceneChanger& sceneChanger() const { return *sceneChanger_; }
  SceneStore& sceneStore() const { return *sceneStore_; }
  StateHandler& stateHandler() const { return *stateHandler_; }
  Options& options() const { return *options_; }
  ActionListRunner& runner() const { return *runner_; }
  SaveSystem& saveSystem() const { return *saveSystem_; }
  VariableList& globalVariables() { return globalVariables_; }

  // The settings manager of the references asset; the framework's defaults without one.
  const Settings& settings();
  // Replaces the defaults used when the references asset names no settings manager.
  Settings& defaultSettings() { return defaults_; }

  HostServices* hostServices() const { return host_.get(); }
  void hostServices(std::shared_ptr<HostServices> host) { host_ = std::move(host); }

  // A rising counter, for the order in which services wake and start.
  long NextTicket() { return ++ticket_; }

 private:
  void Build();

  SceneChanger* sceneChanger_ = nullptr;
  SceneStore* sceneStore_ = nullptr;
  StateHandler* stateHandler_ = nullptr;
  Options* options_ = nullptr;
  ActionListRunner* runner_ = nullptr;
  SaveSystem* saveSystem_ = nullptr;
  VariableList globalVariables_;
  Settings defaults_;
  std::shared_ptr<HostServices> host_;
  long ticket_ = 0;
};

}  // namespace tide::framework
