/*
 * Lists the platforms the engine tells apart and gives each a constant text, with "Desktop" for a
 * value outside the list.
 */
#pragma once

#include <string_view>

namespace tide::engine {

enum class RunningPlatform { Desktop, Android, IPhone };

constexpr std::string_view RunningPlatformName(RunningPlatform platform) {
  switch (platform) {
    case RunningPlatform::Desktop: return "Desktop";
    case RunningPlatform::Android: return "Android";
    case RunningPlatform::IPhone: return "IPhone";
  }
  return "Desktop";
}

}  // namespace tide::engine
