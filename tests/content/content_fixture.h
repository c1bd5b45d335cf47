/*
 * Gives content tests their data directory, set by a macro at build time, and the types the reader
 * needs.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/content/types.h"

namespace tide::testing {

inline std::filesystem::path ContentDataDir() { return std::filesystem::path(TIDE_TEST_DATA_DIR) / "content"; }

inline std::shared_ptr<const engine::Types> AllTypes() { return ContentTypes(); }

}  // namespace tide::testing
