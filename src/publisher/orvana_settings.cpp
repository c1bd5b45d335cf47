#include "publisher/orvana_settings.h"

#include "engine/world.h"

namespace tide {

std::shared_ptr<OrvanaSettings> OrvanaSettings::Get() {
  engine::World* world = engine::World::Current();
  return world ? world->resources().Find<OrvanaSettings>("OrvanaSettings") : nullptr;
}

}  // namespace tide
