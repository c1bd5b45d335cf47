// The volume text the iOS app sends: a finite number or nothing.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "publisher/ios/platform_ios.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<float> volume =
      tide::PlatformIOS::ParseVolume(std::string_view(reinterpret_cast<const char*>(data), size));
  if (volume && !std::isfinite(*volume)) std::abort();
  return 0;
}
