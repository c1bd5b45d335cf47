#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/capture_log_sink.h"
#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/world.h"
#include "publisher/orvana.h"
#include "publisher/orvana_settings.h"
#include "publisher/platform.h"

namespace tide::testing {

// A fresh desktop world with a captured log; the facade builds its holder in it on first use.
struct PublisherTest : ::testing::Test {
  explicit PublisherTest(engine::RunningPlatform platform = engine::RunningPlatform::Desktop)
      : world(engine::WorldOptions{.consoleLog = false, .platform = platform}) {
    world.log().AddSink(log);
    Orvana::Bind(world);
  }

  // Adds "OrvanaSettings" with a mixer that exposes the two default attenuation parameters.
  std::shared_ptr<engine::AudioMixer> AddSettings(bool withMixer = true) {
    auto settings = std::make_shared<OrvanaSettings>();
    auto mixer = std::make_shared<engine::AudioMixer>();
    mixer->Expose("GameMusicAttn", 99);
    mixer->Expose("GameSoundFxAttn", 99);
    if (withMixer) settings->mixer = mixer;
    world.resources().Add("OrvanaSettings", settings);
    return mixer;
  }

  static float Param(const engine::AudioMixer& mixer, const char* name) {
    float value = 0;
    EXPECT_TRUE(mixer.ReadParameter(name, value)) << name;
    return value;
  }

  engine::HeadlessGui& gui() { return *world.gui().headless(); }

  engine::World world;
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
};

}  // namespace tide::testing
