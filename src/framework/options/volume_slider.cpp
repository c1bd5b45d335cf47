/*
 * Chooses the value to show for a sound type from the host's current volumes.
 */
#include "framework/options/volume_slider.h"

#include "framework/services/host_services.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

float VolumeSlider::Shown(const Options& options) const {
  // Tested first because the volume getters return 1 without a host, which would show full instead
  // of the middle.
  if (!PersistentServices::Get(options.world()).hostServices()) return 0.5f;
  switch (soundType) {
    case SoundType::Music: return options.HostMusicVolume();
    case SoundType::SFX:
    case SoundType::Speech: return options.HostSoundFxVolume();
    case SoundType::Other: return 1.0f;
  }
  return 0.5f;
}

}  // namespace tide::framework
