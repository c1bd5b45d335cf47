#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/world.h"

namespace tide::engine {
namespace {

// A clip at 100 frames a second whose samples are numbered: frame f of channel c holds
// 10 * (f + 1) + c, so a block shows exactly which frames it was read from.
std::shared_ptr<AudioClip> Numbered(int frames, int channels) {
  std::vector<float> samples;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<float>(10 * (f + 1) + c));
  return std::make_shared<AudioClip>(std::move(samples), channels, 100);
}

TEST(AudioSourceTest, OutputBlockIsTheLatestFramesScaledWithSilenceBeforeTheStart) {
  struct Case {
    const char* what;
    int channels;
    int channel;
    float volume;
    int length;
    std::vector<float> expected;
  };
  // After one step of 0.1 s the source has played frames 0 to 9.
  const std::vector<Case> cases = {
      {"inside the clip", 1, 0, 1.0f, 4, {70, 80, 90, 100}},
      {"reaching before the start", 1, 0, 1.0f, 13, {0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"scaled by the volume", 1, 0, 0.5f, 3, {40, 45, 50}},
      {"second channel of two", 2, 1, 1.0f, 12, {0, 0, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101}},
      {"channel out of range", 2, 2, 1.0f, 3, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world{WorldOptions{.consoleLog = false}};
    auto& source = world.CreateObject("Speaker").Add<AudioSource>();
    source.clip = Numbered(1000, c.channels);
    source.volume = c.volume;
    source.Play();
    world.Step(0.1f);
    std::vector<float> block(static_cast<size_t>(c.length), -1.0f);
    source.OutputSamples(block.data(), c.length, c.channel);
    EXPECT_EQ(block, c.expected);
  }
}

TEST(AudioSourceTest, StoppedSourceOutputsSilence) {
  World world{WorldOptions{.consoleLog = false}};
  auto& source = world.CreateObject("Speaker").Add<AudioSource>();
  source.clip = Numbered(1000, 1);
  source.Play();
  world.Step(0.1f);
  source.Stop();
  std::vector<float> block(4, -1.0f);
  source.OutputSamples(block.data(), 4, 0);
  EXPECT_EQ(block, std::vector<float>(4, 0.0f));
}

}  // namespace
}  // namespace tide::engine
