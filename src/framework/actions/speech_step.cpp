#include "framework/actions/speech_step.h"

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/characters/dialogue.h"
#include "framework/characters/subtitles.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"

namespace tide::framework {

long SpeechStep::Say(bool waitedFor) {
  engine::SceneObject* who = speaker.get();
  world().log().Info((who ? who->name() + ": " : std::string()) + messageText);
  engine::AudioSource* source = who && speechClip ? who->Find<engine::AudioSource>() : nullptr;
  Subtitles& subtitles = Subtitles::Get(world());
  // The speaker's line before ends first, so that its end neither stops this clip nor ends
  // this speech.
  if (who) subtitles.EndLinesOf(*who);
  // The line starts in the scene's dialogue, which reads the speaker's speech volume from the
  // host before the clip plays; without one the volume is read here the same way.
  if (Character* character = who ? who->Find<Character>() : nullptr) {
    ServiceLocator* locator = ServiceLocator::Find(world());
    if (Dialogue* dialogue = locator ? locator->dialogue() : nullptr)
      dialogue->StartSpeech(*character, messageText, source != nullptr);
    else
      character->speechVolume = PersistentServices::Get(world()).options().HostSoundFxVolume();
  }
  if (source) {
    source->clip = speechClip;
    source->Play();
  }
  return subtitles.Say(who, messageText, source, waitedFor);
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
