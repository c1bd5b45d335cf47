/*
 * Carries ads and volume between the game and the iOS app. ShowAd queues the callback and asks the
 * app; the answers wait until OnFrame delivers them to the handlers registered in the constructor.
 * Those run the oldest queued ad callback, or parse the volume text and pass it to the volume
 * callback. The other requests here only write to the engine log.
 */
#include "publisher/ios/platform_ios.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/world.h"
#include "publisher/ios/ios_host.h"

namespace tide {

PlatformIOS::PlatformIOS() {
  ReceiveMessage("AdComplete", [this](const std::optional<std::string>&) { AdComplete(); });
  ReceiveMessage("SetVolume", [this](const std::optional<std::string>& volume) { SetVolume(volume); });
}

void PlatformIOS::OnFrame() { ios::DeliverMessages(world()); }

void PlatformIOS::AdComplete() {
  // False also for a queued but empty callback, which is still removed below.
  bool pending = !adCallbacks.empty() && adCallbacks.front();
  world().log().Info(AdCompleteLogText(pending));
  if (adCallbacks.empty()) return;
  // Out of the list before it runs: an error in it must not leave it to run again.
  Orvana::Callback callback = std::move(adCallbacks.front());
  adCallbacks.pop_front();
  if (callback) callback();
}

std::optional<float> PlatformIOS::ParseVolume(std::string_view text) {
  // Hosts pad the number with white space and may sign it with "+", as number parsers allow.
  constexpr std::string_view kWhite = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kWhite);
  if (first == std::string_view::npos) return std::nullopt;
  // Since first was found, the last search succeeds too: " 0.5 " gives first 1, last 3, length 3.
  text = text.substr(first, text.find_last_not_of(kWhite) - first + 1);
  if (text.front() == '+') {
    text.remove_prefix(1);
    // A second sign is refused here, so "+-1" cannot pass as -1.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  }
  float value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = tide::engine::ReadFloat(text.data(), end, value);
  // Stopping before the end means trailing characters, as in "0.5x".
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

void PlatformIOS::SetVolume(const std::optional<std::string>& volume) {
  if (!volume) {
    // The backslash keeps the question marks and parenthesis from forming a trigraph.
    world().log().Error("Provided volume is null (?\?)");
    return;
  }
  std::optional<float> value = ParseVolume(*volume);
  // Text that does not parse leaves the volume unchanged, with no log line.
  if (!value) return;
  if (OnSetVolume()) {
    OnSetVolume()(*value);
    return;
  }
  world().log().Error("No volume handler (?\?)");
}

void PlatformIOS::LogEvent(const std::string& type, int32_t, int32_t, int32_t, const std::string&, const std::string&,
                           const std::string&) {
  world().log().Info(type);
}

void PlatformIOS::LogDebug(const std::string& message) { world().log().Info(message); }

void PlatformIOS::LogInfo(const std::string& message) { world().log().Info(message); }

void PlatformIOS::LogError(const std::string& message, const std::exception* ex) {
  world().log().Error(ErrorLogText(message, ex));
}

void PlatformIOS::Event(const std::string& tag, const std::vector<EventArgument>& args) {
  world().log().Info(EventLogText(tag, args));
}

void PlatformIOS::ShowAd(const std::string& tag, Orvana::Callback callback) {
  // Even an empty callback takes a place, so that this ad's AdComplete does not remove the next
  // ad's callback.
  adCallbacks.push_back(std::move(callback));
  ios::ShowAd(world(), tag);
}

}  // namespace tide
