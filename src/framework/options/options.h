#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "framework/options/options_data.h"
#include "framework/options/sound_type.h"

namespace tide::framework {

class HostServices;

// The framework's volumes. The host that publishes the game owns the music and sound-effect
// volumes: reads come from it and a volume set with pass-on goes to it. Speech follows the
// sound effects. Without a host (outside play) every volume reads 1.
class Options : public engine::Component {
 public:
  std::optional<OptionsData> optionsData;

  // A value below 0 writes nothing and only refreshes the sound objects of that type.
  void SetVolume(SoundType type, float value, bool passOn);
  void SetMusicVolume(float value) { SetVolume(SoundType::Music, value, true); }
  void SetSFXVolume(float value) { SetVolume(SoundType::SFX, value, true); }
  void SetSpeechVolume(float value) { SetVolume(SoundType::Speech, value, true); }
  // After the options have been loaded: refresh every kind of sound, write nothing.
  void AfterLoad();

  float GetMusicVolume() const;
  float GetSFXVolume() const;
  float GetSpeechVolume() const;
  // The player's language: 0, the original, until options are loaded.
  int GetLanguage() const { return optionsData ? optionsData->language : 0; }

  // The player asked for the view to fill the screen; a window follows it.
  bool fullscreen = false;

  // The host's volumes, 1 without a host.
  float HostMusicVolume() const;
  float HostSoundFxVolume() const;

  // Volume-changed listeners; they hear values of 0 or more only.
  std::vector<std::function<void(SoundType, float)>> volumeChanged;

  // The mixer groups follow one frame after a refresh is asked for.
  void RequestMixerRefresh();
  // Framework volume (0..1) to mixer decibels: 20 log10(v), no lower than -80.
  static float ToDecibels(float volume);

 protected:
  void OnFrame() override;

 private:
  HostServices* host() const;
  void RefreshSounds(SoundType type);
  void ApplyMixer();

  long mixerRefreshAsked_ = -1;  // frame of the pending request, -1 for none
};

}  // namespace tide::framework
