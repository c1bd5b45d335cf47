/*
 * Mixes what the world's sources played during a frame into one mono buffer at kRate and queues it
 * on an SDL device. Frame does the mixing whether or not Open has succeeded; without a device only
 * the queueing is skipped. Clips at another rate go through ConvertedFor, whose cache lasts until
 * the clip dies or Close empties it.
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

// Closes first, so a second call replaces the device. The final 0 in SDL_OpenAudioDevice allows no
// change of format, so SDL adapts mono float at kRate to the hardware and `have` needs no check.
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
  // SDL opens a device paused; without this the queue would never be played.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundOut::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  converted_.clear();
}

// The pointer returned points into converted_, so it holds only until the next call, which may
// erase or move entries. Null means SDL could not convert the clip.
const std::vector<float>* SoundOut::ConvertedFor(const std::shared_ptr<engine::AudioClip>& clip) {
  std::erase_if(converted_, [](const Converted& c) { return c.clip.expired(); });
  for (const Converted& c : converted_)
    if (c.clip.lock() == clip) return &c.samples;
  const int channels = clip->channels();
  std::vector<float> mono(static_cast<size_t>(clip->frames()));
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = clip->samples()[i * static_cast<size_t>(channels)];
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->frequency(), AUDIO_F32SYS, 1, kRate) < 0) return nullptr;
  const int bytes = static_cast<int>(mono.size() * sizeof(float));
  // SDL converts in place, so the buffer must hold the input times len_mult; the extra element
  // covers the division's rounding down.
  std::vector<float> work(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult) / sizeof(float) + 1);
  std::copy(mono.begin(), mono.end(), work.begin());
  cvt.buf = reinterpret_cast<Uint8*>(work.data());
  cvt.len = bytes;
  if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // Its length by the rates: some SDL releases leave len_cvt at 0 after a change of rate.
  const auto made = static_cast<size_t>(static_cast<double>(mono.size()) * kRate / clip->frequency());
  // One second at 44100 Hz gives 44100 * 22050 / 44100 = 22050 samples.
  work.resize(std::min(made, work.size()));
  converted_.push_back(Converted{clip, std::move(work)});
  return &converted_.back().samples;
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
    const std::vector<float>* converted = rate == kRate ? nullptr : ConvertedFor(source->clip);
    // At 0.02 s a 44100 Hz clip has length 882 against count 441, so every second sample is taken;
    // at kRate the two are equal.
    if (!converted) {
      // At the output's rate already (or where SDL cannot convert): the samples as played.
      for (int i = 0; i < count; ++i)
        mix_[static_cast<size_t>(i)] += source_[static_cast<size_t>(static_cast<long long>(i) * length / count)] * g;
      continue;
    }
    // The same stretch of the clip as the source played this frame, from the converted clip.
    const long end = std::lround(static_cast<double>(source->playTime()) * kRate);
    // The cached samples are the clip's own, so the source's volume is applied here.
    const float scale = source->volume * g;
    for (int i = 0; i < count; ++i) {
      // With playTime at 1 s and count 441 this reads samples 21609 to 22049; positions outside
      // the clip add nothing.
      const long at = end - count + i;
      if (at >= 0 && at < static_cast<long>(converted->size()))
        mix_[static_cast<size_t>(i)] += (*converted)[static_cast<size_t>(at)] * scale;
    }
  }
  // Sources add up, so two at 0.7 would reach 1.4 without this.
  for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
  if (device_ == 0) return;
  // Keep the queue short: a stalled frame must not build up seconds of delay.
  if (SDL_GetQueuedAudioSize(device_) > static_cast<Uint32>(kRate / 4 * sizeof(float))) SDL_ClearQueuedAudio(device_);
  // SDL copies the samples, so mix_ can be refilled next frame.
  SDL_QueueAudio(device_, mix_.data(), static_cast<Uint32>(mix_.size() * sizeof(float)));
}

}  // namespace tide::window
