// An ID list text: read whole or refused with an empty list, and what reads writes back the same.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/record_serialiser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tide::framework;
  const std::optional<std::string> text(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<int> ids{7};
  if (!ReadIdList(text, ids)) {
    if (!ids.empty()) std::abort();
    return 0;
  }
  std::vector<int> again;
  if (!ReadIdList(WriteIdList(ids), again) || again != ids) std::abort();
  return 0;
}
