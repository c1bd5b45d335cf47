#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace tide::framework {

class TransitionOwner;

// Saved games, one file a slot in `saveFolder`. A saved game holds the records of every scene
// the per-scene storage keeps, after storing the open scenes afresh, the name of the active
// scene and those of the scenes open beside it ("subScenes", written when there are any). A slot is written to a new file beside it and renamed over it only once the new file is
// safely on disk, so a crash or power cut during a save never loses the previous one.
class SaveSystem : public engine::Component {
 public:
  // Empty: saving to disk is off (the game runs without saved games).
  std::filesystem::path saveFolder;
  std::vector<int> requestedLoads;
  // The largest slot file a load reads; a larger one is refused as damaged. A saved game takes
  // a few hundred bytes an object.
  static constexpr std::size_t kDefaultMaxSlotBytes = std::size_t{256} << 20;
  std::size_t maxSlotBytes = kDefaultMaxSlotBytes;

  std::filesystem::path SlotFile(int slot) const;

  // False, with an error logged that gives the cause (a folder that cannot be made, one that
  // cannot be written), when the slot cannot be written; the old slot file stays. Temporary
  // files that saves killed half way left in the folder are removed first.
  bool SaveGame(int slot);
  // Reads the slot, stops every action list and moving object and hands the records back: the
  // active scene is opened again when it is not open, the scenes that were open beside it open
  // again beside it, and every open scene restores its records. All or nothing: the file must
  // be a regular file within `maxSlotBytes`, and every record and local variable of every scene
  // must read, else the load returns false with a warning that names the first fault (the
  // file, the scene, the record, the field) and changes nothing. Never throws.
  bool LoadGame(int slot);
  // Why the last save or load returned false, in one line; empty after one that worked.
  const std::string& lastProblem() const { return problem_; }

  // Stops the timed transform changes of every object in the open scenes.
  void StopAllMoving();
  // Stops every running action list and every object's timed transform changes.
  void StopEverything();

  // The saved game's text: every scene the per-scene storage keeps, after storing the open ones.
  std::string WriteSavedGame();
  // Applies a saved game's text as LoadGame does; `slot` only names it in the warning.
  bool ReadSavedGame(const std::string& text, int slot);
  // What a saved game that reads holds, as the load takes it.
  struct Contents {
    struct Scene {
      std::string name;
      std::vector<std::pair<int, std::string>> records;  // constant ID, record text
      std::vector<std::string> locals;
    };
    std::string activeScene;
    std::vector<Scene> scenes;
    std::vector<std::string> subScenes;  // open beside the active one when it was saved
  };
  // The verdict LoadGame gives a saved game's text, without applying it: empty when it would
  // load, else why not (the line its warning gives). `contents`, when given, receives what it
  // would load.
  static std::string CheckSavedGame(const std::string& text, Contents* contents = nullptr);

  SaveSystem();
  ~SaveSystem() override;

 private:
  // What reading a saved game fills, kept from one read to the next: a large saved game then
  // reads into memory it has used before instead of memory made afresh.
  struct ReadBuffers;

  std::string problem_;
  std::vector<TransitionOwner*> owners_;
  std::unique_ptr<ReadBuffers> buffers_;
};

// Whether `name` is "save_<slot><ending>", the slot a whole number (negative too): the files of
// a save folder that belong to the save system, e.g. with ending ".json".
bool IsSlotFile(std::string_view name, std::string_view ending);

}  // namespace tide::framework
