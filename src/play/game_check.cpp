#include "play/game_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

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
    // The timeline's own mistakes are found whatever the content's, and the objects its good
    // lines name are looked up in content with faults too, once its scene documents read.
    std::vector<std::string> mistakes;
    const Timeline timeline = ReadTimelineLines(game.timelineText, game.timelineName, mistakes);
    const framework::GameContent* names = game.content ? game.content.get() : game.namesOnly.get();
    if (names) CheckTimelineObjects(timeline, *names, game.timelineName, mistakes);
    // In the order of the file's lines ("timeline.txt:N: ..."), whichever look found them.
    auto lineOf = [&](const std::string& fault) {
      const size_t at = game.timelineName.size() + 1;
      return fault.size() > at ? std::atoi(fault.c_str() + at) : 0;
    };
    std::stable_sort(mistakes.begin(), mistakes.end(),
                     [&](const std::string& a, const std::string& b) { return lineOf(a) < lineOf(b); });
    faults.insert(faults.end(), mistakes.begin(), mistakes.end());
  }
  engine::LimitFaultLines(faults);
  return faults;
}

}  // namespace tide::play
