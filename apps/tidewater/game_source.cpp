/*
 * Loads what a session plays, from a folder or from the embedded files, behind one ContentSource
 * so that the rest of the reading is the same for both. ReadGame fills a Game and gathers faults;
 * InstallGame then puts its content into a world.
 */
#include "game_source.h"

#include <fmt/format.h>

#include <map>

#include "content/system_types.h"
#include "embedded_content.h"
#include "engine/content/types.h"
#include "framework/content/game_content.h"
#include "runner_steps.h"

namespace tidewater {

namespace {

constexpr const char* kTimelineFile = "timeline.txt";

}  // namespace

std::shared_ptr<const tide::engine::Types> AllTypes() {
  // A function-local static is built on the first call, even with several threads, and later
  // callers share it.
  static const std::shared_ptr<const tide::engine::Types> types = [] {
    auto made = std::make_shared<tide::engine::Types>();
    tide::RegisterAllTypes(*made);
    RegisterRunnerTypes(*made);
    return made;
  }();
  return types;
}

bool ReadGame(const std::string& folder, Game& game, std::vector<std::string>& faults) {
  using tide::framework::GameContent;
  std::unique_ptr<tide::framework::ContentSource> source;
  if (!folder.empty()) {
    source = std::make_unique<tide::framework::FolderSource>(folder);
  } else {
    std::map<std::string, std::string> files;
    for (const EmbeddedFile& file : EmbeddedContent()) files.emplace(file.path, file.bytes);
    source = std::make_unique<tide::framework::MemorySource>(std::move(files));
  }
  game.timelineName = kTimelineFile;
  game.content = GameContent::Read(*source, AllTypes(), faults);
  // A folder may come without a timeline (one is given with --timeline); a timeline that is
  // there but cannot be read is a fault.
  std::string problem;
  game.hasTimeline = source->Read(kTimelineFile, game.timelineText, problem);
  // Absence is told from a failed read by the words of the message, so a source that words it
  // differently would turn a missing timeline into a fault.
  if (!game.hasTimeline && problem.find("does not exist") == std::string::npos)
    faults.push_back(fmt::format("{}: {}", kTimelineFile, problem));
  // Tested after the timeline was read, so faults of both are listed even when the content failed.
  if (!game.content) return false;
  game.firstScene = game.content->firstScene();
  return faults.empty();
}

// Needs a Game whose content was read; the pointer is not tested here.
void InstallGame(const Game& game, tide::engine::World& world) { game.content->Install(world); }

}  // namespace tidewater
