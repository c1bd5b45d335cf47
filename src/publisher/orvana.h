#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/life_token.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "publisher/gamepad/orv_joypad_state.h"

namespace tide::engine {
class World;
}

namespace tide {

class Platform;

// One value of an analytics event's argument list. An empty value is an absent argument.
using EventArgument = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

// The text form of an argument as the host logs it: "True"/"False", integers in decimal,
// numbers in their shortest round-trip form, texts unchanged, nothing for an absent one.
std::string ArgumentText(const EventArgument& argument);

// The log lines the back-ends write for an event by tag ("tag(1,a)") and for an error
// ("message(what the exception says)", or the message alone).
std::string EventLogText(const std::string& tag, const std::vector<EventArgument>& args);
std::string ErrorLogText(const std::string& message, const std::exception* ex);
// The line a back-end writes as the host reports an ad over, naming the pending callback's type.
std::string AdCompleteLogText(bool callbackPending);

// The one entry point to the publisher's host services. Static only: the first call of any
// operation builds the holder object "OrvanaSDK" with the back-end for the running platform,
// the gamepad package's manager and the joypad manager; every operation forwards to that
// back-end. Main thread only.
class Orvana {
 public:
  enum class IconSize : int32_t { Small = 1, Large = 2 };

  using Callback = std::function<void()>;
  using VolumeCallback = std::function<void(float)>;

  Orvana() = delete;

  static Platform& instance();

  static std::string GetExperiment(const std::string& id, const std::string& control);
  static void LogInfo(const std::string& message);
  static void LogDebug(const std::string& message);
  static void LogError(const std::string& message, const std::exception* ex = nullptr);
  static void Event(const std::string& tag, const std::vector<EventArgument>& args);
  static void LogEvent(const std::string& type, int32_t int1, int32_t int2, int32_t int3, const std::string& string1,
                       const std::string& string2, const std::string& string3);
  // The desktop back-end refuses a second pending ad by throwing; that reaches the caller as is.
  static void ShowAd(const std::string& tag, Callback complete);
  static void SetIconSize(IconSize size);
  static bool CheatMode();
  static bool ScreenshotMode();
  static void RequestReview();
  static bool RequestReviewIfRelevant();
  static void OpenMoreGames();
  static float GameMusicVolume();
  static void GameMusicVolume(float value);
  static float GameSoundFxVolume();
  static void GameSoundFxVolume(float value);
  static void Share(const std::string& caption, const std::string& text, const std::string& imagePath);
  // Replaces the back-end's volume callback, the default handler included. Empty clears it.
  static void SetVolumeCallback(VolumeCallback onSetVolume);

  // The gamepad of the package's active device (a copy), and every gamepad slot.
  static OrvJoypadState joypad();
  static const std::vector<OrvJoypadState>& joypads();
  static void RegisterJoypadCallback(OrvJoypadCallback callback, const std::string& name);
  static void UnregisterJoypadCallback(const std::string& name);

  // The holder object, which the iOS host addresses its messages to. Empty before first use.
  static engine::SceneObject* callbackReceiver() { return _callbackReceiver.get(); }

  // The default volume handler for a world: its listener volume and the mixer's two
  // attenuations.
  static VolumeCallback DefaultVolumeHandler(engine::World& world);

  // The facade is the one seam that reaches a world without being handed one, since the game
  // calls it from anywhere. The game binds it once, before the first call, to the world it
  // plays in (InstallOrvanaHostServices does so); a call without a bound, live world throws
  // std::logic_error. The binding lapses when that world is destroyed, and the holder object
  // goes with its world, so binding a new world starts afresh.
  static void Bind(engine::World& world);
  static engine::World* boundWorld();

  // Sees every operation the game calls, before it reaches the back-end: its name and its
  // arguments as text (texts quoted, callbacks as "callback"). For traces; unset, a call costs
  // one test. Main thread only, like the facade.
  using CallObserver = std::function<void(std::string_view operation, const std::vector<std::string>& arguments)>;
  static void ObserveCalls(CallObserver observer) { _observer = std::move(observer); }

 private:
  template <class... Args>
  static void Notice(std::string_view operation, const Args&... args);

  static CallObserver _observer;
  static engine::Handle<Platform> _platform;
  static engine::Handle<engine::SceneObject> _callbackReceiver;
  static engine::World* _world;
  static engine::LifeToken::Watch _worldAlive;
};

std::string_view IconSizeName(Orvana::IconSize size);

}  // namespace tide
