#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tide::engine {
class Types;
class World;
}  // namespace tide::engine
namespace tide::framework {
class GameContent;
}

namespace tidewater {

// Every floor's content types, registered once.
std::shared_ptr<const tide::engine::Types> AllTypes();

// What a session plays: a content folder, or the slice built into the runner.
struct Game {
  std::shared_ptr<const tide::framework::GameContent> content;
  std::string timelineName;
  std::string timelineText;
  bool hasTimeline = false;
  std::string firstScene;
};

// Reads the game in `folder` (empty: the built-in one). False with every fault in `faults`.
bool ReadGame(const std::string& folder, Game& game, std::vector<std::string>& faults);

// Registers the game's scenes, variables, menus and assets with a world.
void InstallGame(const Game& game, tide::engine::World& world);

}  // namespace tidewater
