/*
 * Finds or creates the one manager for a world and keeps its registration current through the
 * component hooks.
 */
#include "actions/store/steam_manager.h"

#include "engine/world.h"

namespace tide {

engine::Handle<SteamManager> SteamManager::s_instance;

SteamManager* SteamManager::registered() {
  SteamManager* instance = s_instance.get();
  // The object is checked as well as the component, because a duplicate is removed by destroying
  // its whole object.
  return instance && !instance->destroyPending() && !instance->sceneObject().destroyPending() ? instance : nullptr;
}

SteamManager& SteamManager::Instance(engine::World& world) {
  // An instance belonging to another world is not returned; a new one is made and takes over the
  // registration.
  if (SteamManager* instance = registered(); instance && &instance->world() == &world) return *instance;
  engine::SceneObject& object = world.CreateObject(kObjectName);
  SteamManager& made = object.Add<SteamManager>();
  // Registered now, also when its hooks wait for a scene that is still being built.
  s_instance = engine::Handle<SteamManager>(made);
  return made;
}

void SteamManager::OnCreated() {
  if (SteamManager* other = registered(); other && other != this && &other->world() == &world()) {
    // The whole object goes, along with any other component on it.
    world().Destroy(sceneObject());
    return;
  }
  s_instance = engine::Handle<SteamManager>(*this);
  world().KeepAcrossLoads(sceneObject());
}

void SteamManager::OnEnabled() {
  if (!registered()) s_instance = engine::Handle<SteamManager>(*this);
}

void SteamManager::OnDestroyed() {
  // Only the registered instance clears the handle, so a duplicate's end leaves it alone.
  if (s_instance.get() == this) s_instance.reset();
}

}  // namespace tide
