#pragma once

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

// The player's right button: the inventory item held goes back to the bar.
void PutBackHeldItem(engine::World& world);

}  // namespace tide::play
