/*
 * Starts a scene's opening cutscene if one is set, keeps a first-in, first-out list of speech
 * lines that take their volume from the host's sound-effect level, and counts overlay captures
 * along with the frame of the latest.
 */
#include "framework/scene_services.h"

#include "engine/world.h"
#include "framework/options.h"
#include "framework/persistent_services.h"

namespace tide::framework {

void SceneSettings::StartUp() {
  SceneService::StartUp();
  PlayStartCutscene();
}

void SceneSettings::PlayStartCutscene() {
  if (ActionList* list = cutsceneOnStart.get()) list->Interact();
}

void Dialogue::StartSpeech(Character& speaker, std::string text, bool hasAudio) {
  speaker.speechVolume = PersistentServices::Get(world()).options().HostSoundFxVolume();
  speeches_.push_back(Speech{engine::Handle<Character>(speaker), std::move(text), hasAudio});
}

void Dialogue::EndSpeech() {
  // The oldest line ends first, whoever speaks it; an empty list stays as it is.
  if (!speeches_.empty()) speeches_.erase(speeches_.begin());
}

bool Dialogue::IsDialogueAudioPlaying() const {
  if (PersistentServices::Get(world()).options().HostSoundFxVolume() <= 0) return false;
  for (const auto& s : speeches_)
    if (s.hasAudio && s.speaker) return true;
  return false;
}

void MainCamera::CaptureOverlay() {
  ++overlayCaptures_;
  overlayFrame_ = world().time().frameNumber();
}

}  // namespace tide::framework
