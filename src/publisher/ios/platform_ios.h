#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/messages.h"
#include "publisher/platform.h"

namespace tide {

// The back-end on the iPhone player. The iOS app answers with messages to the holder object:
// "AdComplete" when an ad is over and "SetVolume" with a new master volume as text. Requests
// other than ads make no host call: logging goes to the engine log, the rest is empty or a
// fixed answer. Ads go to the app through ios_host.h, one request per ShowAd.
class PlatformIOS : public Platform, public engine::MessageReceiver {
 public:
  PlatformIOS();

  // Completions of the ads asked for and not yet over, oldest first. Each AdComplete runs the
  // first, so every ShowAd's callback runs exactly once, also when a second ad is asked for
  // before the first is over.
  std::deque<Orvana::Callback> adCallbacks;

  // --- messages from the app ---
  void AdComplete();
  void SetVolume(const std::optional<std::string>& volume);

  void LogEvent(const std::string& type, int32_t int1, int32_t int2, int32_t int3, const std::string& string1,
                const std::string& string2, const std::string& string3) override;
  void LogDebug(const std::string& message) override;
  void LogInfo(const std::string& message) override;
  void LogError(const std::string& message, const std::exception* ex) override;
  void Event(const std::string& tag, const std::vector<EventArgument>& args) override;
  void ShowAd(const std::string& tag, Orvana::Callback callback) override;
  void SetIconSize(Orvana::IconSize) override {}
  bool CheatMode() override { return false; }
  bool ScreenshotMode() override { return false; }
  float GameMusicVolume() override { return 1.0f; }
  void GameMusicVolume(float) override {}
  float GameSoundFxVolume() override { return 1.0f; }
  void GameSoundFxVolume(float) override {}
  void RequestReview() override {}
  bool RequestReviewIfRelevant() override { return true; }
  void OpenMoreGames() override {}
  void Share(const std::string&, const std::string&, const std::string&) override {}
  std::string GetExperiment(const std::string&, const std::string& control) override { return control; }

  // The whole text as a decimal number, whatever the locale, with white space around it and a
  // "+" before it allowed; nothing when it is not one or is not finite ("NaN" or "Infinity"
  // would silence or break the audio).
  static std::optional<float> ParseVolume(std::string_view text);

 protected:
  // Delivers the app's messages sent since the last frame, on the main thread.
  void OnFrame() override;
};

}  // namespace tide
