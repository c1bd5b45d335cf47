#include "framework/actions/speech_step.h"

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/characters/subtitles.h"

namespace tide::framework {

long SpeechStep::Say(bool waitedFor) {
  engine::SceneObject* who = speaker.get();
  world().log().Info((who ? who->name() + ": " : std::string()) + messageText);
  engine::AudioSource* played = nullptr;
  if (who && speechClip)
    if (auto* source = who->Find<engine::AudioSource>()) {
      source->clip = speechClip;
      source->Play();
      played = source;
    }
  return Subtitles::Get(world()).Say(who, messageText, played, waitedFor);
}

float SpeechStep::Run() {
  if (isRunning) {
    // A later frame of a step that waits for its line: it goes on once the line has ended,
    // by itself or skipped.
    if (Subtitles::Get(world()).Showing(line_)) return kDefaultPauseTime;
    isRunning = false;
    return 0;
  }
  line_ = Say(willWait);
  if (!willWait) return 0;
  isRunning = true;
  return kDefaultPauseTime;
}

void SpeechStep::Skip() {
  Say(false);
  isRunning = false;
}

}  // namespace tide::framework
