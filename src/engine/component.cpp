#include "engine/component.h"

#include "engine/scene.h"
#include "engine/world.h"

namespace tide::engine {

Scene& Component::scene() const { return *owner_->scene(); }

World& Component::world() const { return owner_->world(); }

void Component::enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  world().Refresh(*this);
}

bool Component::isLive() const { return enabled_ && owner_->onInTree(); }

void Component::StartRoutine(Routine routine, RoutineTiming timing) {
  world().StartRoutine(*this, std::move(routine), timing, false);
}

void Component::StartRoutineNow(Routine routine, RoutineTiming timing) {
  world().StartRoutine(*this, std::move(routine), timing, true);
}

void Component::StopRoutines() {
  // Clearing the owner as well stops a routine that is running right now (it has been taken
  // out of its slot for the call) from being put back when it returns.
  for (auto& slot : world().routines_) {
    if (slot.owner != this) continue;
    slot.routine = nullptr;
    slot.owner = nullptr;
  }
}

}  // namespace tide::engine
