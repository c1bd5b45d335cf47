#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace tide::engine {

// Plays a clip as game time runs. What it is playing can be read back as the latest block of
// output samples, which is what lip sync listens to.
class AudioSource : public Component {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";
  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("volume", volume);
    v("loop", loop);
  }

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float playTime() const;

  // The `length` samples of `channel` that the source played last, oldest first, scaled by its
  // volume; silence where there is nothing (before the start, or when stopped).
  void OutputSamples(float* buffer, int length, int channel) const;

 protected:
  void OnFrame() override;

 private:
  bool playing_ = false;
  double position_ = 0;  // in sample frames
};

}  // namespace tide::engine
