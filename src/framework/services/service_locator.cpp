/*
 * Finds the framework's services for a world and wires the host's volume to the audio. Per-scene
 * services are cached in weak handles and looked up again once their component goes, while the
 * persistent ones are fetched anew on each call. Starting up installs a handler through which
 * later volume changes flow from host to options.
 */
#include "framework/services/service_locator.h"

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/options/options.h"
#include "framework/scenes/scene_changer.h"
#include "framework/services/host_services.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

ServiceLocator* ServiceLocator::Find(engine::World& world) {
  // Scenes are tried in world order; a scene whose found locator is disabled is passed over.
  for (const auto& scene : world.scenes())
    if (ServiceLocator* locator = scene->FindComponent<ServiceLocator>())
      if (locator->enabled()) return locator;
  return nullptr;
}

engine::SceneObject* ServiceLocator::gameEngine() const {
  if (engine::SceneObject* handed = gameEngine_.get(); handed && !handed->destroyPending()) return handed;
  return &sceneObject();
}

void ServiceLocator::gameEngine(engine::SceneObject* object) {
  gameEngine_ = engine::Handle<engine::SceneObject>(object);
  // A cached service that is still alive would otherwise keep being returned from the previous
  // object.
  mainCamera_.reset();
  playerInput_.reset();
  quickTimeEvents_.reset();
  sceneSettings_.reset();
  dialogue_.reset();
  navigation_.reset();
  actionListManager_.reset();
  playerMovement_.reset();
  localVariables_.reset();
  player_.reset();
}

MainCamera* ServiceLocator::FindMainCamera() {
  MainCamera* found = nullptr;
  if (engine::SceneObject* tagged = world().FindLabelled(kMainCameraLabel)) found = tagged->FindUp<MainCamera>();
  // A failed search leaves the handle empty, so the next call searches again.
  mainCamera_ = engine::Handle<MainCamera>(found);
  return found;
}

Player* ServiceLocator::player() {
  if (Player* p = player_.get(); p && !p->destroyPending()) return p;
  // Only this locator's own scene is searched, whatever game-engine object was handed over.
  Player* found = sceneObject().scene() ? sceneObject().scene()->FindComponent<Player>() : nullptr;
  player_ = engine::Handle<Player>(found);
  return found;
}

PersistentServices& ServiceLocator::persistent() const { return PersistentServices::Get(world()); }
SceneChanger& ServiceLocator::sceneChanger() const { return persistent().sceneChanger(); }
StateHandler& ServiceLocator::stateHandler() const { return persistent().stateHandler(); }
const Settings& ServiceLocator::settings() const { return persistent().settings(); }

void ServiceLocator::StartUp() {
  SceneService::StartUp();
  world().log().enabled(false);
  PersistentServices& services = persistent();
  HostServices* host = services.hostServices();
  // Without a host the log is already off, but no handler is installed.
  if (!host) return;
  // The host's volumes are the truth: copy them in, and pass nothing back.
  engine::Handle<Options> options(services.options());
  // The value handed over is the host's master volume: what every sound is heard at, on top of
  // its own kind's volume.
  host->InstallVolumeHandler([options, world = &world()](float master) {
    // The handler may outlast the options, so it holds them weakly; once they are gone even the
    // listener volume stays untouched.
    Options* o = options.get();
    if (!o) return;
    world->audio().listenerVolume(master);
    o->SetVolume(SoundType::Music, o->HostMusicVolume(), false);
    o->SetVolume(SoundType::SFX, o->HostSoundFxVolume(), false);
    // The host has no separate speech volume, so speech follows its sound effects.
    o->SetVolume(SoundType::Speech, o->HostSoundFxVolume(), false);
  });
}

}  // namespace tide::framework
