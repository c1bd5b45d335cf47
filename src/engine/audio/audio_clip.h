#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"

namespace tide::engine {

class Log;

// A sound: interleaved PCM samples from -1 to 1 at a sample rate, with one or more channels.
class AudioClip : public Asset {
 public:
  // Content names a sound and the WAV file its samples come from; the samples themselves are
  // not part of the content format.
  static constexpr std::string_view kTypeName = "AudioClip";
  template <class V>
  void Fields(V& v) {
    v("file", file);
  }

  // The WAV file inside the content folder; empty for a clip made in code.
  std::string file;

  AudioClip() = default;
  AudioClip(std::vector<float> samples, int channels, int frequency)
      : samples_(std::move(samples)), channels_(channels < 1 ? 1 : channels), frequency_(frequency) {}

  // Reads a RIFF/WAVE file of 8-, 16-, 24- or 32-bit integer PCM or 32-bit float samples.
  // nullptr, with an error logged naming the file, when it cannot be read.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, Log& log);
  // The same from bytes in memory; `error` says why when it returns nullptr.
  static std::shared_ptr<AudioClip> ParseWav(const std::vector<unsigned char>& bytes, std::string& error);

  const std::vector<float>& samples() const { return samples_; }
  // Takes the samples of another clip (one read from a file), keeping its own name.
  void TakeSamples(AudioClip&& from) {
    samples_ = std::move(from.samples_);
    channels_ = from.channels_;
    frequency_ = from.frequency_;
  }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames (one sample per channel) in the clip.
  long frames() const { return static_cast<long>(samples_.size()) / channels_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / frequency_ : 0.0f; }
  float Sample(long frame, int channel) const {
    if (frame < 0 || frame >= frames() || channel < 0 || channel >= channels_) return 0;
    return samples_[static_cast<size_t>(frame) * channels_ + channel];
  }

 private:
  std::vector<float> samples_;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace tide::engine
