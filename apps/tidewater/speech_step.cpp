/*
 * Logs the line even when there is no speaker; the clip plays only when speaker, clip and audio
 * source are all there.
 */
#include "speech_step.h"

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/world.h"

namespace tidewater {

float SpeechStep::Run() {
  tide::engine::SceneObject* who = speaker.get();
  world().log().Info((who ? who->name() + ": " : std::string()) + messageText);
  if (who && speechClip)
    if (auto* source = who->Find<tide::engine::AudioSource>()) {
      source->clip = speechClip;
      source->Play();
    }
  return 0;
}

}  // namespace tidewater
