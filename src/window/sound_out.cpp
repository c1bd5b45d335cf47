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
  for (Stream& s : streams_) SDL_FreeAudioStream(s.stream);
  streams_.clear();
}

SoundOut::Stream& SoundOut::StreamFor(engine::AudioSource& source, int rate) {
  for (Stream& s : streams_)
    if (s.source.get() == &source && s.rate == rate) return s;
  Stream made;
  made.source = engine::Handle<engine::AudioSource>(source);
  made.rate = rate;
  made.stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, rate, AUDIO_F32SYS, 1, kRate);
  streams_.push_back(made);
  return streams_.back();
}

void SoundOut::Frame(engine::World& world, float seconds) {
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
    Stream& stream = StreamFor(*source, rate);
    stream.used = true;
    converted_.assign(static_cast<size_t>(count), 0.0f);
    if (rate == kRate || !stream.stream) {
      for (int i = 0; i < count && i < length; ++i) converted_[static_cast<size_t>(i)] = source_[static_cast<size_t>(i)];
    } else {
      SDL_AudioStreamPut(stream.stream, source_.data(), length * static_cast<int>(sizeof(float)));
      // The converter holds back a few samples for its filter: what it has not given yet comes
      // in the next frame.
      SDL_AudioStreamGet(stream.stream, converted_.data(), count * static_cast<int>(sizeof(float)));
    }
    for (int i = 0; i < count; ++i) mix_[static_cast<size_t>(i)] += converted_[static_cast<size_t>(i)] * g;
  }
  // A source that stopped, or went, lets its converter go.
  std::erase_if(streams_, [](Stream& s) {
    const bool drop = !s.used || !s.source;
    if (drop) SDL_FreeAudioStream(s.stream);
    s.used = false;
    return drop;
  });
  for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
  if (device_ == 0) return;
  // Keep the queue short: a stalled frame must not build up seconds of delay.
  if (SDL_GetQueuedAudioSize(device_) > static_cast<Uint32>(kRate / 4 * sizeof(float))) SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, mix_.data(), static_cast<Uint32>(mix_.size() * sizeof(float)));
}

}  // namespace tide::window
