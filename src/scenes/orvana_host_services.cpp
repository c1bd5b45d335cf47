/*
 * Forwards the framework's volume and load-report calls to the static Orvana facade; the class
 * adds no state of its own.
 */
#include "scenes/orvana_host_services.h"

#include <memory>

#include "framework/services/persistent_services.h"
#include "publisher/orvana.h"

namespace tide {

float OrvanaHostServices::MusicVolume() { return Orvana::GameMusicVolume(); }
void OrvanaHostServices::MusicVolume(float volume) { Orvana::GameMusicVolume(volume); }
float OrvanaHostServices::SoundFxVolume() { return Orvana::GameSoundFxVolume(); }
void OrvanaHostServices::SoundFxVolume(float volume) { Orvana::GameSoundFxVolume(volume); }

void OrvanaHostServices::InstallVolumeHandler(std::function<void(float)> handler) {
  Orvana::SetVolumeCallback(std::move(handler));
}

void OrvanaHostServices::ReportLoad() { Orvana::LogEvent("play", 0, 0, 0, "", "", ""); }

void InstallOrvanaHostServices(engine::World& world) {
  // The facade is bound before the host is handed over, so a call arriving through the framework
  // finds it already tied to this world.
  Orvana::Bind(world);
  framework::PersistentServices::Get(world).hostServices(std::make_shared<OrvanaHostServices>());
}

}  // namespace tide
