#pragma once

#include <string_view>

#include "engine/component.h"
#include "framework/options/sound_type.h"

namespace tide::framework {

// A sound object: its loudest volume follows the framework's volume for its type.
class Sound : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Sound";
  template <class V>
  void Fields(V& v) {
    v("soundType", soundType, {"SFX", "Music", "Other", "Speech"});
    v("relativeVolume", relativeVolume);
    v("otherVolume", otherVolume);
  }

  SoundType soundType = SoundType::SFX;
  float relativeVolume = 1.0f;
  float otherVolume = 1.0f;  // the factor "other" sounds use

  float volume = 1.0f;  // what the source plays at after the last refresh

  float MaxVolume() const;
  void Refresh() { volume = MaxVolume(); }

 protected:
  void OnCreated() override { Refresh(); }
};

}  // namespace tide::framework
