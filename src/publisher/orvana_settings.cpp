/*
 * Looks the publisher settings up by name in a world's resources.
 */
#include "publisher/orvana_settings.h"

#include "engine/world.h"

namespace tide {

std::shared_ptr<OrvanaSettings> OrvanaSettings::Get(engine::World& world) {
  return world.resources().Find<OrvanaSettings>("OrvanaSettings");
}

}  // namespace tide
