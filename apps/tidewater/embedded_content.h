#pragma once

#include <span>
#include <string_view>

namespace tidewater {

// A file of the content built into the runner: its path inside the content folder and its bytes.
struct EmbeddedFile {
  std::string_view path;
  std::string_view bytes;
};

// Every file of apps/tidewater/content, made into a source by the build.
std::span<const EmbeddedFile> EmbeddedContent();
// The one at `path`, or nullptr.
const EmbeddedFile* FindEmbedded(std::string_view path);

}  // namespace tidewater
