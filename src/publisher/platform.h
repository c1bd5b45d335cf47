#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "publisher/orvana.h"

namespace tide {

class OrvJoypadManager;

// The contract every host back-end fulfils. The facade holds exactly one, on the holder object.
class Platform : public engine::Component {
 public:
  // Called with the master volume whenever the host reports a volume change; may be empty.
  // Read as a copy: a callback that stores a new one while it runs must not free itself.
  Orvana::VolumeCallback OnSetVolume() const { return onSetVolume_; }
  void OnSetVolume(Orvana::VolumeCallback callback) { onSetVolume_ = std::move(callback); }

  OrvJoypadManager* joypadManager() const { return joypadManager_.get(); }
  void joypadManager(OrvJoypadManager* manager);

  virtual void LogEvent(const std::string& type, int32_t int1, int32_t int2, int32_t int3, const std::string& string1,
                        const std::string& string2, const std::string& string3) = 0;
  virtual void LogDebug(const std::string& message) = 0;
  virtual void LogInfo(const std::string& message) = 0;
  virtual void LogError(const std::string& message, const std::exception* ex) = 0;
  virtual void Event(const std::string& tag, const std::vector<EventArgument>& args) = 0;
  virtual void ShowAd(const std::string& tag, Orvana::Callback callback) = 0;
  virtual void SetIconSize(Orvana::IconSize size) = 0;
  virtual bool CheatMode() = 0;
  virtual bool ScreenshotMode() = 0;
  virtual float GameMusicVolume() = 0;
  virtual void GameMusicVolume(float value) = 0;
  virtual float GameSoundFxVolume() = 0;
  virtual void GameSoundFxVolume(float value) = 0;
  virtual void RequestReview() = 0;
  virtual bool RequestReviewIfRelevant() = 0;
  virtual void OpenMoreGames() = 0;
  virtual void Share(const std::string& caption, const std::string& text, const std::string& imagePath) = 0;
  virtual std::string GetExperiment(const std::string& id, const std::string& control) = 0;

 private:
  Orvana::VolumeCallback onSetVolume_;
  engine::Handle<OrvJoypadManager> joypadManager_;
};

}  // namespace tide
