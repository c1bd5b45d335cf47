#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/time.h"
#include "engine/world.h"

namespace tide::engine {

void AudioSource::Play() {
  playing_ = clip != nullptr && clip->frames() > 0;
  position_ = 0;
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0;
}

float AudioSource::playTime() const {
  return clip && clip->frequency() > 0 ? static_cast<float>(position_ / clip->frequency()) : 0.0f;
}

void AudioSource::OnFrame() {
  if (!playing_ || !clip) return;
  position_ += static_cast<double>(world().time().frameTime()) * clip->frequency();
  const double frames = static_cast<double>(clip->frames());
  if (position_ >= frames) {
    if (loop && frames > 0) {
      position_ = std::fmod(position_, frames);
    } else {
      playing_ = false;
      position_ = 0;
    }
  }
}

void AudioSource::OutputSamples(float* buffer, int length, int channel) const {
  if (length <= 0) return;
  const long end = static_cast<long>(position_);
  for (int i = 0; i < length; ++i) {
    const long frame = end - length + i;
    buffer[i] = playing_ && clip ? clip->Sample(frame, channel) * volume : 0.0f;
  }
}

}  // namespace tide::engine
