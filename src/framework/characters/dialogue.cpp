/*
 * Keeps the scene's spoken lines in the order they started and answers whether their audio counts
 * as playing. Each line holds its speaker by handle, so a line can outlast its speaker and is then
 * treated as silent.
 */
#include "framework/characters/dialogue.h"

#include "engine/world.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

void Dialogue::StartSpeech(Character& speaker, std::string text, bool hasAudio) {
  speaker.speechVolume = PersistentServices::Get(world()).options().HostSoundFxVolume();
  speeches_.push_back(Speech{engine::Handle<Character>(speaker), std::move(text), hasAudio});
}

void Dialogue::EndSpeech() {
  if (!speeches_.empty()) speeches_.erase(speeches_.begin());
}

void Dialogue::EndSpeech(const Character& speaker) {
  // Lines whose speaker is gone match no living character, so they are swept out here too.
  std::erase_if(speeches_, [&](const Speech& s) { return !s.speaker || s.speaker.get() == &speaker; });
}

bool Dialogue::IsDialogueAudioPlaying() const {
  if (PersistentServices::Get(world()).options().HostSoundFxVolume() <= 0) return false;
  for (const auto& s : speeches_)
    if (s.hasAudio && s.speaker) return true;
  return false;
}

}  // namespace tide::framework
