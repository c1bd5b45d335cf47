#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/system_types.h"
#include "engine/content/types.h"

namespace tide::testing {

inline std::filesystem::path ContentDataDir() { return std::filesystem::path(TIDE_TEST_DATA_DIR) / "content"; }

// Every floor's types, made once: registration describes each type from a new one.
inline std::shared_ptr<const engine::Types> AllTypes() {
  static const std::shared_ptr<const engine::Types> types = [] {
    auto made = std::make_shared<engine::Types>();
    RegisterAllTypes(*made);
    return made;
  }();
  return types;
}

}  // namespace tide::testing
