#pragma once

#include "engine/render/draw_list.h"
#include "engine/vectors.h"

namespace tide::engine {
class World;
}

namespace tide::play {

class Trace;

// What the player's input does to lines and to the item held beyond what the pointer does.

// The player's skip: the lines being spoken end now, and the trace says whose.
void SkipLines(engine::World& world, Trace& trace);

// Whether a subtitle shows: a click on the scene or a key skips it then.
bool LineShowing(engine::World& world);
// Whether the player can skip a line now: one shows and the pause menu does not cover the game.
bool LineSkippable(engine::World& world);
// Whether a press at a screen point on the scene skips the lines (every view asks this one, so
// the window and the page skip alike; a press on a menu's button is the button's, which the
// view sees first): a line can be skipped, and a step waits for it or nothing usable is there
// (while the game plays on beside its lines, a press on what can be used uses it).
bool PressSkipsLine(engine::World& world, const engine::DrawList& list, const engine::Vector2& at);

// The player's right button: the inventory item held goes back to the bar.
void PutBackHeldItem(engine::World& world);

}  // namespace tide::play
