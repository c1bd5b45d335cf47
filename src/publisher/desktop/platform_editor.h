#pragma once

#include <string>
#include <string_view>

#include "publisher/platform.h"

namespace tide {

// The back-end of desktop builds and the authoring editor. Host requests become info lines, an
// ad is a full-screen button that the developer clicks to finish it, volumes live in fields and
// the two debug flags come from the preference store.
class PlatformEditor : public Platform {
 public:
  std::string orvanaTag;
  Orvana::Callback adCallback;  // set while an ad is pending
  // How the full-screen ad button's caption begins, before its tag.
  static constexpr std::string_view kAdCaptionStart = "Orvana Ad: ";

  void LogEvent(const std::string& type, int32_t int1, int32_t int2, int32_t int3, const std::string& string1,
                const std::string& string2, const std::string& string3) override;
  void LogDebug(const std::string& message) override;
  void LogInfo(const std::string& message) override;
  void LogError(const std::string& message, const std::exception* ex) override;
  void Event(const std::string& tag, const std::vector<EventArgument>& args) override;
  void ShowAd(const std::string& tag, Orvana::Callback callback) override;
  void SetIconSize(Orvana::IconSize size) override;
  bool CheatMode() override;
  bool ScreenshotMode() override;
  float GameMusicVolume() override { return _musicVolume; }
  void GameMusicVolume(float value) override;
  float GameSoundFxVolume() override { return _soundFxVolume; }
  void GameSoundFxVolume(float value) override;
  void RequestReview() override;
  bool RequestReviewIfRelevant() override;
  void OpenMoreGames() override;
  void Share(const std::string& caption, const std::string& text, const std::string& imagePath) override;
  std::string GetExperiment(const std::string& id, const std::string& control) override;

  float masterVolume() const { return _masterVolume; }

 protected:
  void OnFirstFrame() override;
  void OnGui() override;

 private:
  void setVolume(float volume);
  void adComplete();

  float _masterVolume = 1.0f;
  float _musicVolume = 1.0f;
  float _soundFxVolume = 1.0f;
  std::string captionTag_;  // the tag adCaption_ was made for
  std::string adCaption_;
};

}  // namespace tide
