/*
 * Keeps one set of long-lived services on a named object in the world's persistent scene. Get
 * looks the set up through Find and, when there is none, creates the object and has Build add the
 * other services beside it.
 */
#include "framework/persistent_services.h"

#include "engine/world.h"
#include "framework/action_list_runner.h"
#include "framework/host_services.h"
#include "framework/options.h"
#include "framework/scene_changer.h"
#include "framework/scene_store.h"

namespace tide::framework {

PersistentServices* PersistentServices::Find(engine::World& world) {
  // A root awaiting destruction is passed over, so Get builds a new set rather than handing out a
  // dying one.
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
  // No References, an empty slot or another type in it all end at defaults_. The returned
  // reference does not keep the settings alive.
  if (auto references = References::Find(world()))
    if (auto settings = std::dynamic_pointer_cast<Settings>(references->slot(ManagerKind::Settings))) {
      return *settings;
    }
  return defaults_;
}

void SaveSlotList::PickSlot(engine::World& world, int slot) const {
  PersistentServices& services = PersistentServices::Get(world);
  // The host is optional; loading goes ahead without it.
  if (HostServices* host = services.hostServices()) host->ReportLoad();
  services.saveSystem().LoadGame(slot);
}

}  // namespace tide::framework
