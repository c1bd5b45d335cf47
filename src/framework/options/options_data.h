#pragma once

namespace tide::framework {

// The player's options as stored with the profile.
struct OptionsData {
  float musicVolume = 0.6f;
  float sfxVolume = 0.9f;
  float speechVolume = 1.0f;
  int language = 0;  // 0 is the game's original language
};

}  // namespace tide::framework
