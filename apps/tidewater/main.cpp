// The Tidewater runner: boots a world and plays the publisher flow that a session of the game
// goes through, printing the engine log as it goes.

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/input/virtual_gamepad.h"
#include "engine/world.h"
#include "publisher/gamepad/orv_joypad_state.h"
#include "publisher/orvana.h"
#include "publisher/orvana_settings.h"
#include "publisher/platform.h"

namespace {

using namespace tide;
using engine::RunningPlatform;

constexpr float kFrame = 1.0f / 60.0f;

struct Options {
  RunningPlatform platform = RunningPlatform::Desktop;
};

void Usage() {
  fmt::print(
      "usage: tidewater [--platform desktop|android|ios]\n"
      "Boots a world and plays the publisher flow: volumes, an interstitial ad, a gamepad.\n");
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--platform" && i + 1 < argc) {
      std::string_view value = argv[++i];
      if (value == "desktop") {
        options.platform = RunningPlatform::Desktop;
      } else if (value == "android") {
        options.platform = RunningPlatform::AndroidPlayer;
      } else if (value == "ios") {
        options.platform = RunningPlatform::IPhonePlayer;
      } else {
        fmt::print(stderr, "unknown platform '{}'\n", value);
        return false;
      }
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      std::exit(0);
    } else {
      fmt::print(stderr, "unknown argument '{}'\n", arg);
      return false;
    }
  }
  return true;
}

void AddPublisherSettings(engine::World& world) {
  auto mixer = std::make_shared<engine::AudioMixer>();
  mixer->Expose("GameMusicAttn");
  mixer->Expose("GameSoundFxAttn");
  auto settings = std::make_shared<OrvanaSettings>();
  settings->mixer = mixer;
  world.resources().Add("OrvanaSettings", settings);
}

// Runs frames until `done` holds, at most `limit` of them.
template <class Done>
bool RunUntil(engine::World& world, Done done, int limit = 600) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    world.Step(kFrame);
  }
  return done();
}

int PlayAd(engine::World& world) {
  bool finished = false;
  Orvana::ShowAd("{orvana:ad.changescene}", [&] {
    finished = true;
    world.log().Info("The interstitial is over; the game goes on");
  });
  world.Step(kFrame);
  if (world.platform() == RunningPlatform::Desktop) {
    // The desktop back-end shows the ad as a full-screen button: click it.
    auto* gui = world.gui().headless();
    if (!gui || !gui->ClickFirst()) {
      world.log().Error("No ad button was drawn");
      return 1;
    }
  }
  if (!RunUntil(world, [&] { return finished; })) {
    world.log().Error("The ad never completed");
    return 1;
  }
  return 0;
}

std::string_view SourceName(OrvJoypadEventSource source) {
  static constexpr std::string_view kNames[] = {
      "Analogue",          "Connected",        "Disconnected",     "ButtonADown",      "ButtonAUp",
      "ButtonXDown",       "ButtonXUp",        "ButtonYDown",      "ButtonYUp",        "ButtonBDown",
      "ButtonBUp",         "LeftThumbstick",   "RightThumbstick",  "DpadNorthUp",      "DpadNorthDown",
      "DpadSouthUp",       "DpadSouthDown",    "DpadWestUp",       "DpadWestDown",     "DpadEastUp",
      "DpadEastDown",      "LeftTriggerDown",  "LeftTriggerUp",    "RightTriggerDown", "RightTriggerUp",
      "LeftShoulderDown",  "LeftShoulderUp",   "RightShoulderDown", "RightShoulderUp"};
  auto index = static_cast<size_t>(source);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

int PlayGamepad(engine::World& world) {
  Orvana::RegisterJoypadCallback(
      [&](const OrvJoypadEvent& e) {
        world.log().Info(fmt::format("Joypad {}: {} ({})", e.joypad.index, SourceName(e.source),
                                     static_cast<int>(e.source)));
      },
      "runner");
  engine::VirtualGamepad pad;
  if (!pad.attached()) {
    world.log().Error("No virtual gamepad: " + pad.error());
    return 1;
  }
  world.Step(kFrame);
  pad.Press(engine::GamepadButton::A);
  world.Step(kFrame);
  pad.Release(engine::GamepadButton::A);
  world.Step(kFrame);
  Orvana::UnregisterJoypadCallback("runner");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 2;
  }

  engine::World world{engine::WorldOptions{.platform = options.platform}};
  AddPublisherSettings(world);

  // The first facade call builds the holder and the back-end.
  world.log().Info(fmt::format("Cheat mode is {}", Orvana::CheatMode() ? "on" : "off"));
  world.Step(kFrame);

  Orvana::GameMusicVolume(0.8f);
  Orvana::GameSoundFxVolume(0.6f);
  world.log().Info(fmt::format("Host volumes: music {}, sound effects {}", Orvana::GameMusicVolume(),
                               Orvana::GameSoundFxVolume()));

  if (int failed = PlayAd(world)) return failed;
  if (int failed = PlayGamepad(world)) return failed;

  world.Step(kFrame);
  world.log().Info("Done");
  return 0;
}
