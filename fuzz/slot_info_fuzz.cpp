// A save slot's info file (save_N.slot): read whole or refused with a reason, never part way.
// What reads is what the load list shows (its time played as text, its picture as a texture),
// and written out again it reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/save/save_slots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tide::framework::SlotInfo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SlotInfo info;
  info.scene = "untouched";
  std::string why;
  if (!tide::framework::ReadSlotInfo(bytes, info, &why)) {
    if (why.empty() || info.scene != "untouched" || info.thumbnail.width != 0) std::abort();  // refused part way
    return 0;
  }
  if (!(info.playSeconds >= 0) || (info.thumbnail.width != 0 && !info.thumbnail.valid())) std::abort();
  // The load list's caption.
  if (tide::framework::PlayTimeText(info.playSeconds).empty()) std::abort();
  SlotInfo back;
  if (!tide::framework::ReadSlotInfo(tide::framework::WriteSlotInfo(info), back, &why)) std::abort();
  if (back.playSeconds != info.playSeconds || back.thumbnail.width != info.thumbnail.width ||
      back.thumbnail.height != info.thumbnail.height || back.thumbnail.pixels != info.thumbnail.pixels)
    std::abort();
  // A carriage return in the scene's line is written as a space; nothing else changes.
  std::string scene = info.scene;
  for (char& c : scene)
    if (c == '\r') c = ' ';
  if (back.scene != scene) std::abort();
  return 0;
}
