#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"

namespace tide::engine {
class Types;
class World;
}  // namespace tide::engine
namespace tide::framework {
class GameContent;
}

namespace tide::play {

// What a session plays: a game's content, read and checked (a content folder, or the slice
// built into the library), with its own timeline and its identity.
struct PlayableGame {
  std::shared_ptr<const framework::GameContent> content;
  // Content that read with faults (its scene documents all read): only what a check looks up
  // the timeline's objects in. Never installed.
  std::shared_ptr<const framework::GameContent> namesOnly;
  std::string timelineName;
  std::string timelineText;
  bool hasTimeline = false;
  std::string firstScene;
  // The identity of what was read: a digest of every file the content read (the timeline is
  // not among them), the same for the built-in slice and the folder it exports to.
  std::string contentDigest;
  // Each file the content read or tried to read, with a digest of its bytes (empty for one
  // that could not be read): what a watch of the folder looks at, and how it tells which
  // files a change touched. The timeline is not among them.
  std::map<std::string, std::string> files;
};

// Reads the game in `folder` (empty: the built-in slice) with a type table (by default the
// library's). False with every fault in `faults`.
bool ReadGame(const std::string& folder, PlayableGame& game, std::vector<std::string>& faults,
              std::shared_ptr<const engine::Types> types = ContentTypes());

// The line that closes the faults of ReadGame(folder): names the folder (or the built-in slice),
// and tells a folder with no game.json that it is no content folder.
std::string UnreadableGameLine(const std::string& folder);

// Registers the game's scenes, variables, menus and assets with a world.
void InstallGame(const PlayableGame& game, engine::World& world);

}  // namespace tide::play
