#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <memory>

namespace tide::engine {
class AudioClip;
class AudioSource;
class World;
}  // namespace tide::engine

namespace tide::window {

// Plays what the world's audio sources play through SDL audio. The sources keep their own
// clocks on game time (lip sync reads the clip playing from them); each frame this hears the
// samples they played during that frame, mixes them at the gain each is given and queues them.
class SoundOut {
 public:
  static constexpr int kRate = 22050;

  SoundOut() = default;
  ~SoundOut();
  SoundOut(const SoundOut&) = delete;
  SoundOut& operator=(const SoundOut&) = delete;

  // False, with the reason, where there is no audio device (the run goes on silent).
  bool Open(std::string* error);
  void Close();
  bool open() const { return device_ != 0; }

  // How loud a source is played, 0 to 1, on top of its own volume: the game gives the host's
  // volumes here. Without one, the listener's volume.
  std::function<float(const engine::AudioSource&)> gain;

  // Mixes the frame of `seconds` that has just run.
  void Frame(engine::World& world, float seconds);
  // The last frame's mix, for tests.
  const std::vector<float>& lastMix() const { return mix_; }

 private:
  // Each clip played at another rate is converted once, whole, by SDL's own converter, which
  // filters out what the output rate cannot carry; a frame then copies its part of that.
  struct Converted {
    std::weak_ptr<engine::AudioClip> clip;
    std::vector<float> samples;  // channel 0 at kRate
  };
  const std::vector<float>* ConvertedFor(const std::shared_ptr<engine::AudioClip>& clip);

  unsigned device_ = 0;
  std::vector<float> mix_;
  std::vector<float> source_;
  std::vector<Converted> converted_;
};

}  // namespace tide::window
