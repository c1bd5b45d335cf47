/*
 * Joins the stage text and the object's name into one info line in the world's log.
 */
#include "ui/lifetime_tracker.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"

namespace tide {

void LifetimeTracker::Write(std::string_view stage) const {
  world().log().Info(std::string(stage) + sceneObject().name(), &sceneObject());
}

}  // namespace tide
