#include "framework/actions/speech_step.h"

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/world.h"

namespace tide::framework {

float SpeechStep::Run() {
  engine::SceneObject* who = speaker.get();
  world().log().Info((who ? who->name() + ": " : std::string()) + messageText);
  if (who && speechClip)
    if (auto* source = who->Find<engine::AudioSource>()) {
      source->clip = speechClip;
      source->Play();
    }
  return 0;
}

}  // namespace tide::framework
