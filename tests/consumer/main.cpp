// A game of its own on the installed library: a desktop world whose host is the publisher
// facade, then a session that plays a content folder with a step type of the game's own.
#if __has_include(<jni.h>)
#error "jni.h is reachable: the installed targets must not hand out the JDK's include directories"
#endif
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "action_wave.h"
#include "content/content.h"
#include "engine/world.h"
#include "play/play.h"
#include "publisher/orvana.h"
#include "publisher/orvana_settings.h"
#include "scenes/orvana_host_services.h"

int main() {
  {
    tide::engine::World world{tide::engine::WorldOptions{.platform = tide::engine::RunningPlatform::Desktop}};
    auto settings = std::make_shared<tide::OrvanaSettings>();
    settings->mixer = std::make_shared<tide::engine::AudioMixer>();
    settings->mixer->Expose("GameMusicAttn");
    settings->mixer->Expose("GameSoundFxAttn");
    world.resources().Add("OrvanaSettings", settings);
    tide::InstallOrvanaHostServices(world);
    tide::Orvana::GameMusicVolume(0.5f);
    std::printf("Tidewater consumer: music volume %.1f\n", tide::Orvana::GameMusicVolume());
    if (tide::Orvana::GameMusicVolume() != 0.5f) return 1;
  }

  tide::play::PlayOptions options;
  options.content = CONSUMER_CONTENT;
  options.traceFile = CONSUMER_TRACE;
  options.quiet = true;
  options.types = tide::BuildContentTypes([](tide::engine::Types& types) {
    types.AddItemType<tide::framework::ActionStep, ActionWave>();
  });
  if (const int code = tide::play::Play(options); code != 0) return code;

  std::ifstream in(CONSUMER_TRACE);
  std::stringstream trace;
  trace << in.rdbuf();
  const std::string text = trace.str();
  // The press uses the keeper (a hotspot); the line after the wave waits out its half second.
  const bool waved = text.find("    5 engine*    [info] Waving with hand 2\n") != std::string::npos;
  const bool spoke = text.find("   35 engine*    [info] Keeper: Ahoy!\n") != std::string::npos;
  std::printf("Tidewater consumer: the session %s and %s\n", waved ? "waved" : "did not wave",
              spoke ? "spoke after it" : "did not speak after it");
  if (!waved || !spoke) std::fputs(text.c_str(), stderr);
  return waved && spoke ? 0 : 1;
}
