/*
 * Lets a game run with no ad, review or sharing service behind it. Only the pending ad needs an
 * order of calls: ShowAd parks the callback and lowers the volume, OnGui draws the button until it
 * is clicked, and adComplete runs the callback and then clears it. The volume setters store their
 * value and go through setVolume, which hands the master volume to the hook if one is set.
 */
#include "publisher/desktop/platform_editor.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/gui.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/rect.h"
#include "engine/world.h"

namespace tide {

namespace {
constexpr const char* kCheatModeKey = "orv.editor.cheatmode";
constexpr const char* kScreenshotModeKey = "orv.editor.screenshotmode";
}  // namespace

void PlatformEditor::LogEvent(const std::string& type, int32_t int1, int32_t int2, int32_t int3,
                              const std::string& string1, const std::string& string2, const std::string& string3) {
  world().log().Info(
      fmt::format("Orvana: LogEvent({},{},{},{},{},{},{})", type, int1, int2, int3, string1, string2, string3));
}

void PlatformEditor::LogDebug(const std::string& message) { world().log().Info(message); }

void PlatformEditor::LogInfo(const std::string& message) { world().log().Info(message); }

void PlatformEditor::LogError(const std::string& message, const std::exception* ex) {
  world().log().Error(ErrorLogText(message, ex));
}

void PlatformEditor::Event(const std::string& tag, const std::vector<EventArgument>& args) {
  world().log().Info(EventLogText(tag, args));
}

void PlatformEditor::ShowAd(const std::string& tag, Orvana::Callback callback) {
  orvanaTag = tag;
  // Thrown before adCallback is assigned, so the ad already pending keeps its own callback.
  if (adCallback) throw std::runtime_error("You can only show one ad at a time");
  adCallback = std::move(callback);
  // The master volume stays at 0.2 while the ad is up. Outside an ad it is 1.0, which is why OnGui
  // can go back to a constant instead of a saved value.
  setVolume(0.2f);
}

void PlatformEditor::SetIconSize(Orvana::IconSize size) {
  world().log().Info(fmt::format("Orvana: SetIconSize({}) (when on iOS)", IconSizeName(size)));
}

// Read from the preferences on each call, so a change needs no restart. Only the exact text "true"
// turns it on; "True" or "1" does not.
bool PlatformEditor::CheatMode() { return world().preferences().Text(kCheatModeKey, "false") == "true"; }

bool PlatformEditor::ScreenshotMode() { return world().preferences().Text(kScreenshotModeKey, "false") == "true"; }

void PlatformEditor::GameMusicVolume(float value) {
  // The master volume is unchanged here; sending it again makes the hook run after the new music
  // volume is stored.
  _musicVolume = value;
  setVolume(_masterVolume);
}

void PlatformEditor::GameSoundFxVolume(float value) {
  _soundFxVolume = value;
  setVolume(_masterVolume);
}

void PlatformEditor::RequestReview() { world().log().Info("Orvana: RequestReview() (when on mobile platform)"); }

bool PlatformEditor::RequestReviewIfRelevant() {
  world().log().Info("Orvana: RequestReviewIfRelevant() (when on mobile platform)");
  return true;
}

void PlatformEditor::OpenMoreGames() { world().log().Info("Orvana: OpenMoreGames() (when on mobile platform)"); }

void PlatformEditor::Share(const std::string& caption, const std::string& text, const std::string& imagePath) {
  world().log().Info(
      fmt::format("Orvana: Share(\"{}\",\"{}\",\"{}\") (when on mobile platform)", caption, text, imagePath));
}

std::string PlatformEditor::GetExperiment(const std::string&, const std::string& control) { return control; }

void PlatformEditor::OnFirstFrame() { setVolume(_masterVolume); }

void PlatformEditor::OnGui() {
  if (world().platform() == engine::RunningPlatform::IPhone) return;
  if (!adCallback) return;
  const auto& screen = world().screen();
  engine::Rect rect{10, 10, static_cast<float>(screen.width - 20), static_cast<float>(screen.height - 20)};
  // The caption is made once per tag, not every frame the ad is up.
  if (captionTag_ != orvanaTag || adCaption_.empty()) {
    // An empty tag equals captionTag_'s initial value, so for a first ad without a tag only the
    // empty-caption test gets the caption built.
    captionTag_ = orvanaTag;
    adCaption_ = std::string(kAdCaptionStart) + orvanaTag + "\n\n(click to complete)";
  }
  if (world().gui().Button(rect, adCaption_)) {
    adComplete();
    // Reached only once the callback has returned. If it throws, the ad is still pending and the
    // volume stays lowered.
    setVolume(1.0f);
  }
}

void PlatformEditor::setVolume(float volume) {
  // Stored before the hook runs, so a hook that reads masterVolume() gets the new value.
  _masterVolume = volume;
  if (auto callback = OnSetVolume()) callback(volume);
}

void PlatformEditor::adComplete() {
  world().log().Info(AdCompleteLogText(static_cast<bool>(adCallback)));
  if (adCallback) {
    // A callback that throws leaves the ad pending: the button stays and a click retries it.
    adCallback();
    adCallback = nullptr;
  }
}

}  // namespace tide
