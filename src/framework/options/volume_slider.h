#pragma once

#include "framework/options/options.h"
#include "framework/options/sound_type.h"

namespace tide::framework {

// A menu slider for one kind of volume. Outside play it shows 0.5.
class VolumeSlider {
 public:
  explicit VolumeSlider(SoundType type) : soundType(type) {}
  SoundType soundType;

  float Shown(const Options& options) const;
  // The player moved the slider: the new value passes on to the host.
  void Move(Options& options, float value) const { options.SetVolume(soundType, value, true); }
};

}  // namespace tide::framework
