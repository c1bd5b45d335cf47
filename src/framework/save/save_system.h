#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/component.h"

namespace tide::framework {

// Saved games, one file a slot in `saveFolder`. A saved game holds the records of every scene
// the per-scene storage keeps, after storing the open scenes afresh, and the name of the active
// scene. A slot is written to a new file beside it and renamed over it only once the new file is
// safely on disk, so a crash or power cut during a save never loses the previous one.
class SaveSystem : public engine::Component {
 public:
  // Empty: saving to disk is off (the game runs without saved games).
  std::filesystem::path saveFolder;
  std::vector<int> requestedLoads;

  std::filesystem::path SlotFile(int slot) const;

  // False, with an error logged, when the slot cannot be written; the old slot file stays.
  bool SaveGame(int slot);
  // Reads the slot, stops every action list and moving object and hands the records back: the active scene is
  // opened again when it is not open, and every open scene restores its records. False, with a
  // warning, when there is no such saved game or it cannot be read; nothing changes then.
  bool LoadGame(int slot);

  // Stops the timed transform changes of every object in the open scenes.
  void StopAllMoving();
  // Stops every running action list and every object's timed transform changes.
  void StopEverything();

  // The saved game's text: every scene the per-scene storage keeps, after storing the open ones.
  std::string WriteSavedGame();
  // Applies a saved game's text as LoadGame does; `slot` only names it in the warning.
  bool ReadSavedGame(const std::string& text, int slot);
};

}  // namespace tide::framework
