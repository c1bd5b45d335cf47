#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "play/game_source.h"

namespace tide::engine {
class Scene;
class Types;
class World;
}  // namespace tide::engine

namespace tide::play {

class Session;
class Trace;

// Builds an open scene again from what the world's registry now holds for it, keeping its state
// through its save records: the scene store saves the scene, the new one is built in its place
// (the main scene stays the main one, a scene beside it stays beside) and the records go back
// into it, as a save and load of that scene would put them. What the store kept for the scene
// before (from when it was last left) is kept as it was. The new scene, or nullptr when the old
// one is not open or no longer registered (it is left as it was).
engine::Scene* RebuildKeepingState(engine::World& world, engine::Scene& scene);

// A watch over the files a content folder's game read, while the game plays (a window's
// developer session). Every few frames it looks at each file's modification time and size; once
// a change has settled (the next look finds the files as the last one did) it reads the folder
// again and checks it as `content check` does.
//
// - Sound content: each scene whose file changed is built from the new file, in place and with
//   its state kept when it is open (RebuildKeepingState), when it next opens otherwise.
// - Content with faults changes nothing: the game plays on as it was, and the faults are what
//   the watch reports until a later change mends them.
// - A changed picture gives the pictures drawn from it its new pixels, in place.
// - A changed game.json, sound or timeline is not taken into the running game (the variables,
//   inventory, menus and assets it made are the game's state now, a sound may be playing from
//   samples a window converted, and the timeline is under way): the watch reports that a restart
//   applies it. While game.json differs from what the
//   game started with, changed scenes and pictures wait for that restart too, since they are
//   read against the new game.json.
//
// Every outcome is a "content" line of the trace. A rebuild is marked in the session's
// recording (Recorder::Reloaded): a replay plays the recording up to that frame and ends there.
class ContentWatch {
 public:
  // What the last look that found a change came to, for a developer's overlay.
  struct Report {
    int frame = -1;       // -1: nothing has changed since the game started
    bool faulty = false;  // the content has faults; the game plays on as it was
    // The faults; or what was rebuilt and what waits for a restart. Empty once the folder is
    // back to what the game plays.
    std::vector<std::string> lines;
  };

  // `game`: what the session started from, read from `folder` with `types`. Looks every
  // `every` frames (at 60 frames a second, 15 is four times a second).
  ContentWatch(engine::World& world, Trace& trace, std::filesystem::path folder, const PlayableGame& game,
               std::shared_ptr<const engine::Types> types, int every = 15);

  // At the start of a frame, before its input.
  void Poll(Session& session);
  // Looks at every file's time and size now: true when one differs from the last look.
  bool FilesChanged();
  // How many files it looks at.
  std::size_t files() const { return stamps_.size(); }

  const Report& report() const { return report_; }
  // Counts the reports made, so that a view can tell a new one.
  std::uint64_t reports() const { return reports_; }

 private:
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp Look(const std::string& file) const;
  // Reads the folder again and takes in what it may.
  void Reload(Session& session);
  // Gives the pictures drawn from `file` its new pixels; false when it is no picture's.
  bool RefreshPictures(const PlayableGame& fresh, const std::string& file, Report& report);

  engine::World& world_;
  Trace& trace_;
  std::filesystem::path folder_;
  std::shared_ptr<const engine::Types> types_;
  int every_;
  // Each file as the running game has it: its digest (PlayableGame::files), the timeline's too.
  std::map<std::string, std::string> running_;
  std::map<std::string, Stamp> stamps_;
  Report report_;
  std::uint64_t reports_ = 0;
  // The folder differs from what the game plays: faults, or what waits for a restart.
  bool waiting_ = false;
  // A look found a change; the next that finds none reads the folder.
  bool settling_ = false;
};

}  // namespace tide::play
