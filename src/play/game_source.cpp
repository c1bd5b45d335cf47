#include "play/game_source.h"

#include <fmt/format.h>

#include <map>

#include "engine/content/types.h"
#include "framework/content/game_content.h"
#include "play/built_in_slice.h"

namespace tide::play {

namespace {

constexpr const char* kTimelineFile = "timeline.txt";

}  // namespace

bool ReadGame(const std::string& folder, Game& game, std::vector<std::string>& faults,
              std::shared_ptr<const engine::Types> types) {
  std::unique_ptr<framework::ContentSource> source;
  if (!folder.empty()) {
    source = std::make_unique<framework::FolderSource>(folder);
  } else {
    std::map<std::string, std::string> files;
    for (const EmbeddedFile& file : BuiltInSlice()) files.emplace(file.path, file.bytes);
    source = std::make_unique<framework::MemorySource>(std::move(files));
  }
  game.timelineName = kTimelineFile;
  game.content = ReadContent(*source, faults, std::move(types));
  // A folder may come without a timeline (one is given with --timeline); a timeline that is
  // there but cannot be read is a fault.
  std::string problem;
  game.hasTimeline = source->Read(kTimelineFile, game.timelineText, problem);
  if (!game.hasTimeline && problem.find("does not exist") == std::string::npos)
    faults.push_back(fmt::format("{}: {}", kTimelineFile, problem));
  if (!game.content) return false;
  game.firstScene = game.content->firstScene();
  return faults.empty();
}

void InstallGame(const Game& game, engine::World& world) { game.content->Install(world); }

}  // namespace tide::play
