#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"

struct _SDL_AudioStream;

namespace tide::engine {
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
  // Each playing source's samples go through SDL's own converter from the clip's rate, which
  // filters out what the output rate cannot carry; one a source, for its filter's memory.
  struct Stream {
    engine::Handle<engine::AudioSource> source;
    _SDL_AudioStream* stream = nullptr;
    int rate = 0;
    bool used = false;
  };
  Stream& StreamFor(engine::AudioSource& source, int rate);

  unsigned device_ = 0;
  std::vector<float> mix_;
  std::vector<float> source_;
  std::vector<float> converted_;
  std::vector<Stream> streams_;
};

}  // namespace tide::window
