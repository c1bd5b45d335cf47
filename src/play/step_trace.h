#pragma once

namespace tide::engine {
class World;
}

namespace tide::play {

class Trace;

// What the trace shows of steps that leave no other mark: an achievement asked of the store
// hooks, which no store client answers in a run.
void TraceSteps(engine::World& world, Trace& trace);

}  // namespace tide::play
