#pragma once

#include <span>
#include <string_view>

namespace tide::play {

// A file of the slice built into the library: its path inside the content folder and its bytes.
struct EmbeddedFile {
  std::string_view path;
  std::string_view bytes;
};

// Every file of src/play/slice, made into a source by the build, in path order.
std::span<const EmbeddedFile> BuiltInSlice();
// The one at `path`, or nullptr.
const EmbeddedFile* FindInBuiltInSlice(std::string_view path);

}  // namespace tide::play
