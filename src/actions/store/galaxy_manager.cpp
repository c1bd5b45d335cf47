/*
 * Keeps a single registered manager and looks after the stats component on its object. OnCreated
 * loads the settings and then either registers the manager or removes it as a duplicate.
 */
#include "actions/store/galaxy_manager.h"

#include "actions/store/store_settings.h"
#include "engine/world.h"

namespace tide {

engine::Handle<GalaxyManager> GalaxyManager::Instance;
bool GalaxyManager::StatsObjectInitialized = false;

void GalaxyManager::OnCreated() {
  StoreSettings settings = StoreSettings::Load(world());
  clientID = std::move(settings.galaxyClientID);
  clientSecret = std::move(settings.galaxyClientSecret);

  // An instance already waiting to be destroyed does not count, so its replacement can register.
  if (GalaxyManager* other = Instance.get(); other && other != this && !other->destroyPending()) {
    world().Destroy(*this);  // the component only; its object stays
    return;
  }
  Instance = engine::Handle<GalaxyManager>(*this);
  world().KeepAcrossLoads(sceneObject());
}

void GalaxyManager::StartStatsAndAchievements() {
  // A stats component already on the object is reused, so repeated calls do not add a second one.
  tide::StatsAndAchievements* stats = sceneObject().Find<tide::StatsAndAchievements>();
  if (!stats) stats = &sceneObject().Add<tide::StatsAndAchievements>();
  StatsAndAchievements = engine::Handle<tide::StatsAndAchievements>(*stats);
}

void GalaxyManager::ShutdownStatsAndAchievements() {
  if (tide::StatsAndAchievements* stats = StatsAndAchievements.get()) world().Destroy(*stats);
}

void GalaxyManager::OnDestroyed() {
  // A rejected duplicate also passes through here, and the test keeps it from clearing the live
  // manager's registration.
  if (Instance.get() == this) Instance.reset();
}

}  // namespace tide
