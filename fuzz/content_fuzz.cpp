// A content file: the first byte picks which file of the example content (game.json or one of
// its scenes) the rest replaces. The content is read and checked whole; when it has no fault it
// is installed in a world, its first scene opened and a few frames run.

#include <cstddef>
#include <cstdint>

#include "content_folder.h"

namespace {

const char* const kFiles[] = {"game.json", "scenes/harbour.json", "scenes/cellar.json"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto files = tide::fuzz::ReadFolder(TIDE_EXAMPLE_CONTENT, kFiles);
  return tide::fuzz::PlayWithOneFileReplaced(files, kFiles, data, size, tide::fuzz::Opens::FirstScene);
}
