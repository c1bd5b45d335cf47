/*
 * Ends spoken lines, decides when a press may do so, and puts back a held item. The questions
 * build on each other: LineShowing asks the subtitles, LineSkippable adds the pause menu, and
 * PressSkipsLine adds what lies under the press. Each call looks its objects up in the world
 * again, and one not found counts as no line, a closed menu or no bar.
 */
#include "play/speech_input.h"

#include <fmt/format.h>

#include "engine/world.h"
#include "framework/characters/subtitles.h"
#include "framework/input/hover.h"
#include "framework/inventory/inventory_bar.h"
#include "framework/menus/pause_menu.h"
#include "play/trace.h"

namespace tide::play {

void SkipLines(engine::World& world, Trace& trace) {
  framework::Subtitles* subtitles = framework::Subtitles::Find(world);
  const std::vector<std::string> ended = subtitles ? subtitles->Skip() : std::vector<std::string>{};
  if (ended.empty()) {
    trace.Add(Source::Input, "skip: no line is being spoken");
    return;
  }
  for (const std::string& speaker : ended)
    trace.Add(Source::Input, speaker.empty() ? std::string("skip: the line ends") : fmt::format("skip: {}'s line ends", speaker));
}

bool LineShowing(engine::World& world) {
  const framework::Subtitles* subtitles = framework::Subtitles::Find(world);
  return subtitles && !subtitles->lines().empty();
}

bool LineSkippable(engine::World& world) {
  const framework::PauseMenu* menu = framework::PauseMenu::Find(world);
  return LineShowing(world) && !(menu && menu->open());
}

bool PressSkipsLine(engine::World& world, const engine::DrawList& list, const engine::Vector2& at) {
  if (!LineSkippable(world)) return false;
  const framework::Subtitles* subtitles = framework::Subtitles::Find(world);
  // A waiting step settles it first, so even a press on something usable skips then.
  return (subtitles && subtitles->waiting()) || !framework::HoverAt(world, list, at).usable;
}

void PutBackHeldItem(engine::World& world) {
  if (framework::InventoryBar* bar = framework::InventoryBar::Find(world)) bar->PutBack();
}

}  // namespace tide::play
