// Boots a desktop world from the installed headers: the framework's host is the publisher facade.
#if __has_include(<jni.h>)
#error "jni.h is reachable: the installed targets must not hand out the JDK's include directories"
#endif
#include <cstdio>

#include "engine/world.h"
#include "publisher/orvana.h"
#include "publisher/orvana_settings.h"
#include "scenes/orvana_host_services.h"

// The exit code carries the result: 0 when the volume set through the facade reads back as 0.5,
// otherwise 1. 0.5 has an exact float form, so the comparison needs no tolerance.
int main() {
  tide::engine::World world{tide::engine::WorldOptions{.platform = tide::engine::RunningPlatform::Desktop}};
  auto settings = std::make_shared<tide::OrvanaSettings>();
  settings->mixer = std::make_shared<tide::engine::AudioMixer>();
  settings->mixer->Expose("GameMusicAttn");
  settings->mixer->Expose("GameSoundFxAttn");
  // The mixer already has both parameters exposed when the settings go into the resources, ahead
  // of the services.
  world.resources().Add("OrvanaSettings", settings);
  tide::InstallOrvanaHostServices(world);
  tide::Orvana::GameMusicVolume(0.5f);
  std::printf("Tidewater consumer: music volume %.1f\n", tide::Orvana::GameMusicVolume());
  return tide::Orvana::GameMusicVolume() == 0.5f ? 0 : 1;
}
