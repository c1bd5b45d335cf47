/*
 * Writes, reads and checks the small info file kept beside a saved game, and counts the time
 * played. Saving goes through the save system first, then packs the scene's name, the time and a
 * thumbnail into text lines followed by raw pixels, which Info reads back for the lists. Both ways
 * of loading end in Loaded, which takes up the slot's stored time when its info reads. The count
 * lives in one component on the persistent services' object, which Get finds or adds.
 */
#include "framework/save/save_slots.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/durable_file.h"
#include "engine/number_text.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/save/save_slot_list.h"
#include "framework/save/save_system.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

namespace {

// Compared whole with the first line, so a file that starts with anything else is refused before
// its fields are looked at.
constexpr std::string_view kMagic = "tidewater slot info 1";
// Larger than any thumbnail this writes; a bigger one is damage, not a picture.
constexpr int kLargestSide = 1024;

bool IsInfoFileName(std::string_view name) { return IsSlotFile(name, ".slot"); }

// The next line of `bytes` from `at`, without its end; false when there is no line end.
bool NextLine(std::string_view bytes, std::size_t& at, std::string_view& line) {
  const std::size_t end = bytes.find('\n', at);
  if (end == std::string_view::npos) return false;
  line = bytes.substr(at, end - at);
  at = end + 1;
  return true;
}

bool ReadInt(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "160x", "160 " and an empty text are refused, as is one
  // too large for an int.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string WriteSlotInfo(const SlotInfo& info) {
  std::string out;
  out += kMagic;
  out += '\n';
  // A scene's name is one line; anything after a line break in it would be taken as the next.
  std::string scene = info.scene;
  for (char& c : scene)
    if (c == '\n' || c == '\r') c = ' ';
  out += "scene " + scene + '\n';
  out += "seconds " + engine::FloatText(static_cast<float>(info.playSeconds)) + '\n';
  const bool picture = info.thumbnail.valid();
  out += fmt::format("thumbnail {} {}\n", picture ? info.thumbnail.width : 0, picture ? info.thumbnail.height : 0);
  // The reader wants exactly width * height * 4 bytes here: 57600 for a 160 by 90 picture, none
  // after "thumbnail 0 0".
  if (picture) out.append(reinterpret_cast<const char*>(info.thumbnail.pixels.data()), info.thumbnail.pixels.size());
  return out;
}

bool ReadSlotInfo(std::string_view bytes, SlotInfo& info, std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  std::size_t at = 0;
  std::string_view line;
  if (!NextLine(bytes, at, line) || line != kMagic) return fail("it is no slot info");
  // Filled apart from `info`, which keeps what it held when a later line fails.
  SlotInfo read;
  if (!NextLine(bytes, at, line) || !line.starts_with("scene ")) return fail("it has no scene line");
  read.scene = std::string(line.substr(6));
  float seconds = 0;
  if (!NextLine(bytes, at, line) || !line.starts_with("seconds ") ||
      !engine::ReadWholeFloat(line.substr(8), seconds) || !std::isfinite(seconds) || seconds < 0)
    return fail("its time played does not read");
  read.playSeconds = seconds;
  if (!NextLine(bytes, at, line) || !line.starts_with("thumbnail ")) return fail("it has no thumbnail line");
  const std::string_view size = line.substr(10);
  const std::size_t space = size.find(' ');
  int width = 0, height = 0;
  // Both sides zero means no picture; one zero alone, as in "0 90", is refused, and so is a third
  // number.
  if (space == std::string_view::npos || !ReadInt(size.substr(0, space), width) ||
      !ReadInt(size.substr(space + 1), height) || width < 0 || height < 0 || width > kLargestSide ||
      height > kLargestSide || (width == 0) != (height == 0))
    return fail("its thumbnail's size does not read");
  // The limits above keep this to 4194304 at most. Pixels may hold line-end bytes, so they are
  // measured by count, and bytes left over fail as missing ones do.
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (bytes.size() - at != expected)
    return fail(fmt::format("its thumbnail has {} bytes, not the {} its size needs", bytes.size() - at, expected));
  read.thumbnail.width = width;
  read.thumbnail.height = height;
  read.thumbnail.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  info = std::move(read);
  return true;
}

std::string PlayTimeText(double seconds) {
  // In doubles: a slot file's time may be any float, far past what a whole-number type holds.
  const double whole = seconds > 0 && std::isfinite(seconds) ? std::floor(seconds) : 0;
  const double within = std::fmod(whole, 3600);  // exact, however large
  // 3909 seconds leave 309 within the hour, giving 1, 5 and 9: "1:05:09". A negative or non-finite
  // time has become 0 and shows as "0:00".
  const double h = std::floor(whole / 3600), m = std::floor(within / 60), s = std::fmod(within, 60);
  if (h > 0) return fmt::format("{:.0f}:{:02.0f}:{:02.0f}", h, m, s);
  return fmt::format("{:.0f}:{:02.0f}", m, s);
}

SaveSlots& SaveSlots::Get(engine::World& world) {
  engine::SceneObject& holder = PersistentServices::Get(world).sceneObject();
  if (SaveSlots* slots = holder.Find<SaveSlots>()) return *slots;
  return holder.Add<SaveSlots>();
}

std::filesystem::path SaveSlots::InfoFile(int slot) const {
  std::filesystem::path file = PersistentServices::Get(world()).saveSystem().SlotFile(slot);
  return file.replace_extension(".slot");
}

bool SaveSlots::Save(int slot) {
  engine::World& w = world();
  SaveSystem& saves = PersistentServices::Get(w).saveSystem();
  if (!saves.SaveGame(slot)) return false;
  SlotInfo info;
  // With no active scene the name is empty; the line is then "scene " alone, which still reads
  // back.
  info.scene = w.activeScene() ? w.activeScene()->name() : "";
  info.playSeconds = PlaySeconds();
  info.thumbnail = ThumbnailOfView(w, kThumbnailWidth, kThumbnailHeight);
  engine::RemoveStaleTemporaries(saves.saveFolder, IsInfoFileName);
  const engine::DurableWrite written = engine::WriteFileDurably(InfoFile(slot), WriteSlotInfo(info), 0600);
  // Only a warning: the saved game itself is already on disk, so the save counts as done.
  if (!written.written)
    DebugLog::Warning(w, fmt::format("The game saved to slot {}, but what its list shows of it could not be written: "
                                     "{} ({})",
                                     slot, written.failure, std::generic_category().message(written.error)));
  return true;
}

void SaveSlots::Loaded(int slot) {
  since_ = world().time().time();
  // A slot whose info is gone still loaded: the count goes on from where it was.
  if (std::optional<SlotInfo> info = Info(slot)) before_ = info->playSeconds;
}

bool SaveSlots::Load(int slot) {
  // A failed load returns before Loaded, so the running count is not touched.
  if (!PersistentServices::Get(world()).saveSystem().LoadGame(slot)) return false;
  Loaded(slot);
  return true;
}

bool SaveSlots::LoadPicked(int slot) {
  if (!SaveSlotList().PickSlot(world(), slot)) return false;
  Loaded(slot);
  return true;
}

bool SaveSlots::Used(int slot) const {
  std::error_code ec;
  // With an error code, a path that cannot be queried counts as unused instead of throwing. The
  // file is not opened, so a damaged save still counts as used.
  return std::filesystem::is_regular_file(PersistentServices::Get(world()).saveSystem().SlotFile(slot), ec);
}

std::optional<SlotInfo> SaveSlots::Info(int slot) const {
  // Without a folder the path would be relative to the working directory. An info file left
  // without its saved game is not shown.
  if (PersistentServices::Get(world()).saveSystem().saveFolder.empty() || !Used(slot)) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path file = InfoFile(slot);
  const auto size = std::filesystem::file_size(file, ec);
  // Checked before the file is read into memory; 16777216 bytes leaves ample room above the
  // largest picture's 4194304.
  if (ec || size > 16u << 20) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  SlotInfo info;
  // A file that did not open leaves the text empty, which fails here at the first line.
  if (!ReadSlotInfo(bytes.str(), info)) return std::nullopt;
  return info;
}

// Loading a slot with 600 seconds stored at game time 50 gives 630 at game time 80. Saving moves
// neither field, so the count runs on through it.
double SaveSlots::PlaySeconds() const { return before_ + (world().time().time() - since_); }

}  // namespace tide::framework
