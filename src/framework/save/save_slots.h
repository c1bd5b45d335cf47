#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "framework/save/thumbnail.h"

namespace tide::framework {

// What a save slot shows in the save and load lists: the scene the game was saved in, how long
// it had been played, and a small picture of the view.
struct SlotInfo {
  std::string scene;
  double playSeconds = 0;
  Thumbnail thumbnail;
};

// A slot's info as its file holds it: a few text lines, then the thumbnail's RGBA bytes.
std::string WriteSlotInfo(const SlotInfo& info);
// False, with the reason in `why` when given, for bytes that are no slot info or are damaged.
bool ReadSlotInfo(std::string_view bytes, SlotInfo& info, std::string* why = nullptr);
// "1:05:09" or "4:07": hours only once there are any.
std::string PlayTimeText(double seconds);

// The saved games as a player's menus see them: the save system's slots, each with its info in a
// file beside it ("save_1.slot" beside "save_1.json"), written after the slot itself. Keeps the
// time played, which a load takes up from the loaded slot's.
class SaveSlots : public engine::Component {
 public:
  static constexpr int kThumbnailWidth = 160;
  static constexpr int kThumbnailHeight = 90;

  static SaveSlots& Get(engine::World& world);

  std::filesystem::path InfoFile(int slot) const;
  // Saves the game to the slot, then the slot's info. False when the game could not be saved
  // (the save system says why); a slot whose info alone could not be written still loads.
  bool Save(int slot);
  // Loads the slot; the time played goes on from the slot's.
  bool Load(int slot);
  // The player picked the slot in a load list: the save-slot list reports it and loads it.
  bool LoadPicked(int slot);

  // Whether the slot holds a saved game.
  bool Used(int slot) const;
  // The slot's info; none for an empty slot or info that does not read.
  std::optional<SlotInfo> Info(int slot) const;

  // Game time played: paused time does not count.
  double PlaySeconds() const;

 private:
  void Loaded(int slot);

  double before_ = 0;      // played before `since_`
  double since_ = 0;       // the game time at which the count was last set
};

}  // namespace tide::framework
