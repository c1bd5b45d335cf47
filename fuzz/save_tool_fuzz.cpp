// A slot file's text, as `save check` and `save show` read it: their verdict is the game's own
// load's, and show shows every text check passes without failing part way.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/save/save_system.h"
#include "harbour.h"
#include "play/save_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::FILE* const nowhere = std::fopen("/dev/null", "w");
  if (!nowhere) std::abort();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int checked = tide::play::CheckSavedGameText(text, "save_1.json", nowhere, nowhere);
  const int shown = tide::play::ShowSavedGameText(text, "save_1.json", nullptr, nowhere, nowhere);
  if (checked != shown || (checked != 0 && checked != 1)) std::abort();  // two verdicts
  tide::fuzz::Harbour harbour;
  if (harbour.saves().ReadSavedGame(text, 1) != (checked == 0)) std::abort();  // not the load's
  return 0;
}
