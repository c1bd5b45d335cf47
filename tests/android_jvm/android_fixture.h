#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/capture_log_sink.h"
#include "engine/world.h"
#include "play/android_host.h"
#include "publisher/android/platform_android.h"
#include "publisher/orvana.h"
#include "publisher/orvana_settings.h"

namespace tide::testing {

// What the JVM has printed since the last call.
std::string TakeJvmOutput();

// The Java host stand-in's controls, as a session drives them.
using JavaHost = play::AndroidHostControls;

// A captured log that host threads write to while the test reads it. Host threads hand over
// through Java's own locks, which ThreadSanitizer cannot see, so every read takes this lock.
class SharedCaptureLogSink : public engine::CaptureLogSink {
 public:
  void Write(const engine::LogLine& line) override {
    std::lock_guard lock(mutex_);
    CaptureLogSink::Write(line);
  }
  std::vector<engine::LogEntry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries;
  }
  std::vector<std::string> Messages() const {
    std::lock_guard lock(mutex_);
    return CaptureLogSink::Messages();
  }
  std::vector<std::string> Messages(engine::LogLevel level) const {
    std::lock_guard lock(mutex_);
    return CaptureLogSink::Messages(level);
  }
  bool Contains(std::string_view message) const {
    std::lock_guard lock(mutex_);
    return CaptureLogSink::Contains(message);
  }
  int Count(std::string_view message) const {
    std::lock_guard lock(mutex_);
    return CaptureLogSink::Count(message);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    CaptureLogSink::Clear();
  }

 private:
  mutable std::mutex mutex_;
};

// A fresh Android world with a captured log, over a host brought back to its start, whose ads
// wait for the test to complete them.
struct AndroidTest : ::testing::Test {
  AndroidTest() : world(engine::WorldOptions{.consoleLog = false, .platform = engine::RunningPlatform::Android}) {
    world.log().AddSink(log);
    Orvana::Bind(world);
    host.reset();
    host.setAdDelayMillis(-1);
  }

  void TearDown() override {
    EXPECT_TRUE(host.awaitIdle(10000));
    EXPECT_EQ(host.hostErrors(), std::vector<std::string>{});
    EXPECT_EQ(TakeJvmOutput(), "");
  }

  // Lets the host threads finish, then runs one frame.
  void HostThenFrame() {
    ASSERT_TRUE(host.awaitIdle(10000));
    world.Step(1.0f / 60.0f);
  }

  PlatformAndroid& platform() { return dynamic_cast<PlatformAndroid&>(Orvana::instance()); }

  // The host's record of the game's calls, after the back-end's own set-up.
  std::vector<std::string> CallsAfterSetUp() {
    auto calls = host.calls();
    if (!calls.empty() && calls.front() == "setVolumeCallback(VolumeCallback)") calls.erase(calls.begin());
    return calls;
  }

  std::shared_ptr<engine::AudioMixer> AddSettings() {
    auto settings = std::make_shared<OrvanaSettings>();
    auto mixer = std::make_shared<engine::AudioMixer>();
    mixer->Expose("GameMusicAttn", 99);
    mixer->Expose("GameSoundFxAttn", 99);
    settings->mixer = mixer;
    world.resources().Add("OrvanaSettings", settings);
    return mixer;
  }

  engine::World world;
  std::shared_ptr<SharedCaptureLogSink> log = std::make_shared<SharedCaptureLogSink>();
  JavaHost host;
};

inline constexpr const char* kHandlerLine = "Android completion handler called; its action will run on the main thread";

}  // namespace tide::testing
