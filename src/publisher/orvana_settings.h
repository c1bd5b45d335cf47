#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/resources.h"

namespace tide::engine {
class World;
}

namespace tide {

// The publisher settings asset, loaded by name from the game's resource assets.
class OrvanaSettings : public engine::Asset {
 public:
  static constexpr std::string_view kTypeName = "OrvanaSettings";
  template <class V>
  void Fields(V& v) {
    v("Enabled", Enabled);
    v("DisableOptimization", DisableOptimization);
    v("mixer", mixer);
    v("mixerMusicAttn", mixerMusicAttn);
    v("mixerSoundFxAttn", mixerSoundFxAttn);
    v("splashBackground", splashBackground);
    v("splashLogo", splashLogo);
  }

  bool Enabled = true;
  bool DisableOptimization = false;
  std::shared_ptr<engine::AudioMixer> mixer;
  std::string mixerMusicAttn = "GameMusicAttn";
  std::string mixerSoundFxAttn = "GameSoundFxAttn";
  std::shared_ptr<engine::Asset> splashBackground;
  std::shared_ptr<engine::Asset> splashLogo;

  // Loads the asset "OrvanaSettings" anew on every call; nothing when the game has none.
  static std::shared_ptr<OrvanaSettings> Get(engine::World& world);
  void Verify() {}
};

}  // namespace tide
