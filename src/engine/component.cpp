/*
 * Connects a component to its scene object and passes changes of liveness and routines on to the
 * life cycle of that object's world. Most calls here need an owner; the name accessors,
 * SleepFrames and the destructor also work without one.
 */
#include "engine/component.h"

#include "engine/life_cycle.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace tide::engine {

Component::~Component() {
  if (owner_) owner_->world().lifeCycle().Forget(*this);
}

int Component::NextTypeIndex() {
  // Counts from 0, so -1 stays free to mean no class index.
  static int next = 0;
  return next++;
}

const std::string& Component::name() const {
  static const std::string unattached;
  return owner_ ? owner_->name() : unattached;
}

void Component::name(std::string value) {
  if (owner_) owner_->name(std::move(value));
}

Scene& Component::scene() const { return *owner_->scene(); }

World& Component::world() const { return owner_->world(); }

void Component::enabled(bool on) {
  // An unchanged value returns before world(), which needs an owner.
  if (enabled_ == on) return;
  enabled_ = on;
  world().lifeCycle().Refresh(*this);
}

bool Component::isLive() const { return enabled_ && owner_->onInTree(); }

void Component::StartRoutine(Routine routine, RoutineTiming timing) {
  if (!routine) return;
  world().lifeCycle().StartRoutine(*this, std::move(routine), timing, false);
}

void Component::StartRoutineNow(Routine routine, RoutineTiming timing) {
  if (!routine) return;
  // The final true asks for the first step at once; StartRoutine passes false.
  world().lifeCycle().StartRoutine(*this, std::move(routine), timing, true);
}

void Component::SleepFrames(bool asleep) {
  if (owner_) world().lifeCycle().SleepFrames(*this, asleep);
}

void Component::StopRoutines() { world().lifeCycle().StopRoutines(*this); }

}  // namespace tide::engine
