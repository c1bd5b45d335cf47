#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"

#include "engine/world.h"
#include "framework/actions/action_list_runner.h"
#include "framework/options/options.h"
#include "framework/save/save_system.h"
#include "framework/save/scene_store.h"
#include "framework/scenes/scene_changer.h"
#include "framework/services/host_services.h"

namespace tide::framework {

PersistentServices* PersistentServices::Find(engine::World& world) {
  for (const auto& root : world.persistentScene().roots())
    if (!root->destroyPending() && root->name() == kObjectName)
      if (auto* services = root->Find<PersistentServices>()) return services;
  return nullptr;
}

PersistentServices& PersistentServices::Get(engine::World& world) {
  if (PersistentServices* found = Find(world)) return *found;
  engine::SceneObject& object = world.persistentScene().CreateObject(kObjectName);
  auto& services = object.Add<PersistentServices>();
  services.Build();
  return services;
}

void PersistentServices::Build() {
  engine::SceneObject& object = sceneObject();
  sceneStore_ = &object.Add<SceneStore>();
  stateHandler_ = &object.Add<StateHandler>();
  options_ = &object.Add<Options>();
  runner_ = &object.Add<ActionListRunner>();
  saveSystem_ = &object.Add<SaveSystem>();
  sceneChanger_ = &object.Add<SceneChanger>();
}

const Settings& PersistentServices::settings() {
  if (auto references = References::Find(world()))
    if (auto settings = std::dynamic_pointer_cast<Settings>(references->slot(ManagerKind::Settings))) {
      return *settings;
    }
  return defaults_;
}

}  // namespace tide::framework
