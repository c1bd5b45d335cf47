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

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::StartRoutine(Routine routine) {
  if (!routine) return;
  world().routines_.push_back(World::RoutineSlot{this, Handle<Component>(this), std::move(routine)});
}

void Component::StopRoutines() {
  for (auto& slot : world().routines_)
    if (slot.owner == this) slot.routine = nullptr;
}

}  // namespace tide::engine
