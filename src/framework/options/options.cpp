/*
 * Passes a volume change to the host, the stored options and the listeners, then refreshes what
 * plays. The refresh comes last because sounds read their volume back from the host. With mixer
 * groups, sound objects are left alone and OnFrame updates the mixer in a later frame.
 */
#include "framework/options/options.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/world.h"
#include "framework/options/sound.h"
#include "framework/services/host_services.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/settings.h"

namespace tide::framework {

HostServices* Options::host() const { return PersistentServices::Get(world()).hostServices(); }

void Options::SetVolume(SoundType type, float value, bool passOn) {
  if (value >= 0 && passOn)
    if (HostServices* h = host()) {
      // The host has two volumes, so every type except music sets the sound-effect one.
      if (type == SoundType::Music)
        h->MusicVolume(value);
      else
        h->SoundFxVolume(value);
    }
  if (value >= 0) {
    if (optionsData) {
      switch (type) {
        case SoundType::Music: optionsData->musicVolume = value; break;
        case SoundType::SFX: optionsData->sfxVolume = value; break;
        case SoundType::Speech: optionsData->speechVolume = value; break;
        case SoundType::Other: break;
      }
    }
    // Iterating over a copy lets a listener add or remove listeners without invalidating the loop.
    auto listeners = volumeChanged;
    for (auto& listener : listeners)
      if (listener) listener(type, value);
  }
  RefreshSounds(type);
}

void Options::AfterLoad() {
  // The value -1 fails both tests for 0 or more in SetVolume, which leaves just the refresh.
  for (SoundType type : {SoundType::Music, SoundType::SFX, SoundType::Speech}) SetVolume(type, -1, true);
}

float Options::HostMusicVolume() const {
  HostServices* h = host();
  return h ? h->MusicVolume() : 1.0f;
}

float Options::HostSoundFxVolume() const {
  HostServices* h = host();
  return h ? h->SoundFxVolume() : 1.0f;
}

float Options::GetMusicVolume() const { return HostMusicVolume(); }
float Options::GetSFXVolume() const { return HostSoundFxVolume(); }
// Unlike the other two volumes, this one also needs loaded options before it follows the host.
float Options::GetSpeechVolume() const { return host() && optionsData ? HostSoundFxVolume() : 1.0f; }

void Options::RefreshSounds(SoundType type) {
  if (PersistentServices::Get(world()).settings().volumeControl == VolumeControl::AudioMixerGroups) {
    RequestMixerRefresh();
    return;
  }
  // Every open scene, and the objects kept across loads, where the game's music usually plays.
  std::vector<const engine::Scene*> scenes;
  for (const auto& scene : world().scenes()) scenes.push_back(scene.get());
  scenes.push_back(&world().persistentScene());
  for (const engine::Scene* scene : scenes) {
    std::vector<Sound*> sounds;
    // Inactive sounds are included so that one activated later does not start with an outdated
    // volume.
    for (const auto& root : scene->roots()) root->FindAllBelow(sounds, /*includeInactive=*/true);
    for (Sound* s : sounds)
      if (s->soundType == type) s->Refresh();
  }
}

float Options::ToDecibels(float volume) {
  // Zero has no finite logarithm, so it must be caught before log10. At 0.0001 the formula gives
  // -80 as well, so the two branches meet there; 0.5 gives about -6.
  if (volume <= 0.0001f) return -80.0f;
  return std::max(-80.0f, 20.0f * std::log10(volume));
}

void Options::RequestMixerRefresh() { mixerRefreshAsked_ = world().time().frameNumber(); }

void Options::OnFrame() {
  // A request made in frame 10 is still held back in frame 10 and applied in frame 11. Several
  // requests in one frame lead to a single update.
  if (mixerRefreshAsked_ < 0 || world().time().frameNumber() <= mixerRefreshAsked_) return;
  mixerRefreshAsked_ = -1;
  ApplyMixer();
}

void Options::ApplyMixer() {
  const Settings& settings = PersistentServices::Get(world()).settings();
  if (!settings.mixer) return;
  const float music = ToDecibels(HostMusicVolume());
  const float sfx = ToDecibels(HostSoundFxVolume());
  settings.mixer->SetParameter(settings.musicMixerParameter, music);
  settings.mixer->SetParameter(settings.sfxMixerParameter, sfx);
  // Speech gets the sound-effect level, matching what Sound::MaxVolume uses.
  settings.mixer->SetParameter(settings.speechMixerParameter, sfx);
}

}  // namespace tide::framework
