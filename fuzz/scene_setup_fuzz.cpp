// A file of the ferry example, the content of one-line scene set-ups and templates: the first
// byte picks which (game.json, where the templates are, or one of its scenes) the rest
// replaces. The content is read and checked whole (a template named within itself, by its own
// children or deeper, is a fault, not a read without end); when it has no fault it is installed
// in a world and each of its scenes opened in turn, made and set up, and a few frames run.

#include <cstddef>
#include <cstdint>

#include "content_folder.h"

namespace {

const char* const kFiles[] = {"game.json", "scenes/pier.json", "scenes/deck.json", "scenes/island.json"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto files = tide::fuzz::ReadFolder(TIDE_FERRY_CONTENT, kFiles);
  return tide::fuzz::PlayWithOneFileReplaced(files, kFiles, data, size, tide::fuzz::Opens::EveryScene);
}
