/*
 * Mixes what the playing audio sources put out during a frame and queues it on an SDL audio
 * device. Open starts a mono float device; Frame then adds each playing source into mix_, clamps
 * the sum and queues it. Without a device the mix is still made, so lastMix can be read on a
 * silent run.
 */
#include "window/sound_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/world.h"

namespace tide::window {

SoundOut::~SoundOut() { Close(); }

bool SoundOut::Open(std::string* error) {
  Close();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundOut::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SoundOut::Frame(engine::World& world, float seconds) {
  // 0.2 s gives 4410 samples. A source at 11025 a second gives 2205 for the same time, so mix
  // sample 3 takes source sample 3 * 2205 / 4410 = 1.
  const int count = std::max(0, static_cast<int>(std::lround(seconds * kRate)));
  mix_.assign(static_cast<size_t>(count), 0.0f);
  if (count == 0) return;
  for (engine::AudioSource* source : world.FindAllComponents<engine::AudioSource>()) {
    if (!source->enabled() || !source->isPlaying() || !source->clip) continue;
    const int rate = source->clip->frequency();
    const int length = std::max(1, static_cast<int>(std::lround(seconds * rate)));
    source_.assign(static_cast<size_t>(length), 0.0f);
    source->OutputSamples(source_.data(), length, 0);
    const float g = gain ? gain(*source) : world.audio().listenerVolume();
    for (int i = 0; i < count; ++i) {
      // Nearest sample of the source's own rate: speech at a low rate needs nothing finer.
      const auto at = static_cast<size_t>(static_cast<long long>(i) * length / count);
      mix_[static_cast<size_t>(i)] += source_[at] * g;
    }
  }
  for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
  if (device_ == 0) return;
  // Keep the queue short: a stalled frame must not build up seconds of delay.
  if (SDL_GetQueuedAudioSize(device_) > static_cast<Uint32>(kRate / 4 * sizeof(float))) SDL_ClearQueuedAudio(device_);
  // The queue is cleared past 22050 / 4 = 5512 samples, about a quarter of a second; this frame's
  // mix goes in afterwards either way.
  SDL_QueueAudio(device_, mix_.data(), static_cast<Uint32>(mix_.size() * sizeof(float)));
}

}  // namespace tide::window
