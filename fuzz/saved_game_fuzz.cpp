// A saved game's text, read into a world of the runner's kind. A load is all or nothing: one
// that is refused leaves the world as it was, and one that is taken leaves a world whose own
// saved game reads back.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/save/save_system.h"
#include "harbour.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tide::fuzz::Harbour;
  static const std::string fresh = [] {
    Harbour harbour;
    return harbour.saves().WriteSavedGame();
  }();
  Harbour harbour;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!harbour.saves().ReadSavedGame(text, 1)) {
    if (harbour.saves().lastProblem().empty()) std::abort();      // refused without a reason
    if (harbour.saves().WriteSavedGame() != fresh) std::abort();  // refused, yet something changed
    return 0;
  }
  const std::string again = harbour.saves().WriteSavedGame();
  if (!harbour.saves().ReadSavedGame(again, 1)) std::abort();  // a world's own save must read
  return 0;
}
