/*
 * Finds or makes the object that carries the framework's long-lived services, and hands out each
 * service on demand. Get asks Find first and creates the object in the world's persistent scene
 * when none turns up; Build then calls the service accessors once each, so that all the services
 * exist from the start. Every such accessor ends in Service, which makes the component again when
 * its weak handle has emptied.
 */
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"

#include "engine/world.h"
#include "framework/actions/action_list_runner.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/menus/player_menus.h"
#include "framework/options/options.h"
#include "framework/save/save_system.h"
#include "framework/save/scene_store.h"
#include "framework/scenes/scene_changer.h"
#include "framework/services/host_services.h"
#include "framework/services/persistent_lookup.h"

namespace tide::framework {

PersistentServices* PersistentServices::Find(engine::World& world) {
  // Found once and then only checked: some components ask for it every frame.
  return FindOnPersistentRoot<PersistentServices>(world, kObjectName);
}

PersistentServices& PersistentServices::Get(engine::World& world) {
  if (PersistentServices* found = Find(world)) return *found;
  engine::SceneObject& object = world.persistentScene().CreateObject(kObjectName);
  auto& services = object.Add<PersistentServices>();
  // Build has to follow Add: the services are added to this component's own object, which it has
  // only once it is attached.
  services.Build();
  return services;
}

void PersistentServices::Build() {
  // The order in which the services are made is the order of their hooks.
  sceneStore();
  stateHandler();
  options();
  runner();
  saveSystem();
  runtimeInventory();
  playerMenus();
  sceneChanger();
}

// The accessors are const, yet a lookup may refill the slot; that is why the slots are mutable.
template <class T>
T& PersistentServices::Service(engine::Handle<T>& slot) const {
  if (T* service = slot.get()) return *service;
  T& made = sceneObject().Add<T>();
  slot = engine::Handle<T>(made);
  return made;
}

// The inline accessors in the header call Service, whose body is visible only here, so each
// service type needs its instantiation; a new service without one would not link.
template SceneChanger& PersistentServices::Service(engine::Handle<SceneChanger>&) const;
template SceneStore& PersistentServices::Service(engine::Handle<SceneStore>&) const;
template StateHandler& PersistentServices::Service(engine::Handle<StateHandler>&) const;
template Options& PersistentServices::Service(engine::Handle<Options>&) const;
template ActionListRunner& PersistentServices::Service(engine::Handle<ActionListRunner>&) const;
template SaveSystem& PersistentServices::Service(engine::Handle<SaveSystem>&) const;
template RuntimeInventory& PersistentServices::Service(engine::Handle<RuntimeInventory>&) const;
template PlayerMenus& PersistentServices::Service(engine::Handle<PlayerMenus>&) const;

Settings& PersistentServices::settings() {
  // The cast gives null for an empty slot as well as for an asset of another class, and both cases
  // fall back to the defaults. The local pointer ends with the call, so the returned reference is
  // good only while something else still owns the manager.
  if (auto references = References::Find(world()))
    if (auto settings = std::dynamic_pointer_cast<Settings>(references->slot(ManagerKind::Settings))) {
      return *settings;
    }
  return defaults_;
}

}  // namespace tide::framework
