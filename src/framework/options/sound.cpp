/*
 * Scales a sound's own relative volume by the factor for its type, asking the host's volumes
 * through Options.
 */
#include "framework/options/sound.h"

#include "framework/options/options.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

float Sound::MaxVolume() const {
  const Options& options = PersistentServices::Get(world()).options();
  switch (soundType) {
    case SoundType::Music: return relativeVolume * options.HostMusicVolume();
    case SoundType::SFX:
    case SoundType::Speech: return relativeVolume * options.HostSoundFxVolume();
    // Independent of the host: a relative volume of 0.5 with a factor of 0.8 gives 0.4.
    case SoundType::Other: return relativeVolume * otherVolume;
  }
  return relativeVolume;
}

}  // namespace tide::framework
