#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "play/game_source.h"
#include "play/timeline.h"

namespace tide::framework {
class GameContent;
}

namespace tide::play {

// The objects a timeline names (press, move, inspect): each must be an object of some scene of
// the content, or the line is a fault ("timeline.txt:6: no object 'Bel' in any scene"), found
// before anything runs rather than traced when the frame comes.
void CheckTimelineObjects(const Timeline& timeline, const framework::GameContent& content, std::string_view fileName,
                          std::vector<std::string>& faults);

// `content check DIR`: every fault of the folder's content and of its timeline.txt, the first
// fifty of them closed by "... and N more" when there are more; empty when the game plays.
std::vector<std::string> CheckGame(const std::string& folder, size_t* scenes = nullptr);
// The same check, keeping what it read in `game` (its content set only when it reads), with a
// type table of the game's own.
std::vector<std::string> CheckGame(const std::string& folder, PlayableGame& game,
                                   std::shared_ptr<const engine::Types> types);

}  // namespace tide::play
