#pragma once

#include <string_view>

namespace tide::engine {

enum class RunningPlatform { Desktop, AndroidPlayer, IPhonePlayer };

constexpr std::string_view RunningPlatformName(RunningPlatform platform) {
  switch (platform) {
    case RunningPlatform::Desktop: return "Desktop";
    case RunningPlatform::AndroidPlayer: return "AndroidPlayer";
    case RunningPlatform::IPhonePlayer: return "IPhonePlayer";
  }
  return "Desktop";
}

}  // namespace tide::engine
