#include "engine/audio/audio_source.h"

#include <algorithm>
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
  const long first = static_cast<long>(position_) - length;
  const AudioClip* playing = playing_ ? clip.get() : nullptr;
  if (!playing || channel < 0 || channel >= playing->channels()) {
    std::fill(buffer, buffer + length, 0.0f);
    return;
  }
  // The block is split at the clip's bounds once, so that the part inside is a plain scaled
  // copy (the silence either side is scaled too: a volume that is not finite shows in it).
  const long frames = playing->frames();
  const long channels = playing->channels();
  const float* samples = playing->samples().data();
  const float scale = volume;  // a local: the buffer could alias the field, which stops the copy vectorising
  const float silence = 0.0f * scale;
  const long inFrom = std::clamp(-first, 0L, static_cast<long>(length));
  const long inTo = std::clamp(frames - first, inFrom, static_cast<long>(length));
  std::fill(buffer, buffer + inFrom, silence);
  if (channels == 1) {
    // Four at a time, all read before any is written, so that they go as one vector operation.
    long i = inFrom;
    for (; i + 4 <= inTo; i += 4) {
      const float* from = samples + (first + i);
      const float a = from[0], b = from[1], c = from[2], d = from[3];
      buffer[i] = a * scale;
      buffer[i + 1] = b * scale;
      buffer[i + 2] = c * scale;
      buffer[i + 3] = d * scale;
    }
    for (; i < inTo; ++i) buffer[i] = samples[first + i] * scale;
  } else {
    for (long i = inFrom; i < inTo; ++i) buffer[i] = samples[(first + i) * channels + channel] * scale;
  }
  std::fill(buffer + inTo, buffer + length, silence);
}

}  // namespace tide::engine
