#include "play/game_check.h"

#include <fmt/format.h>

#include "engine/content/field_json.h"
#include "framework/content/game_content.h"
#include "play/game_source.h"

namespace tide::play {

void CheckTimelineObjects(const Timeline& timeline, const framework::GameContent& content, std::string_view fileName,
                          std::vector<std::string>& faults) {
  for (const TimelineEvent& event : timeline.events) {
    const std::string_view what = event.what();
    const bool named = (what == "press" || what == "move" || what == "inspect") && event.words.size() == 2;
    if (named && !content.HasObject(event.words[1]))
      faults.push_back(fmt::format("{}:{}: no object '{}' in any scene", fileName, event.line, event.words[1]));
  }
}

std::vector<std::string> CheckGame(const std::string& folder, size_t* scenes) {
  PlayableGame game;
  std::vector<std::string> faults = CheckGame(folder, game, ContentTypes());
  if (scenes) *scenes = game.content ? game.content->scenes().size() : 0;
  return faults;
}

std::vector<std::string> CheckGame(const std::string& folder, PlayableGame& game,
                                   std::shared_ptr<const engine::Types> types) {
  std::vector<std::string> faults;
  ReadGame(folder, game, faults, std::move(types));
  if (game.hasTimeline) {
    // The timeline's own mistakes are found whatever the content's; its objects only in content
    // that reads.
    std::vector<std::string> mistakes;
    const auto timeline = ParseTimeline(game.timelineText, game.timelineName, mistakes);
    if (timeline && game.content) CheckTimelineObjects(*timeline, *game.content, game.timelineName, mistakes);
    faults.insert(faults.end(), mistakes.begin(), mistakes.end());
  }
  engine::LimitFaultLines(faults);
  return faults;
}

}  // namespace tide::play
