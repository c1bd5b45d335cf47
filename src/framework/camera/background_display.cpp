#include "framework/camera/background_display.h"

#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "framework/services/persistent_lookup.h"

namespace tide::framework {

BackgroundDisplay& BackgroundDisplay::Get(engine::World& world) {
  // Found once and then only checked: a shake asks for it on every step.
  if (auto* display = FindOnPersistentRoot<BackgroundDisplay>(world, kObjectName)) return *display;
  return world.persistentScene().CreateObject(kObjectName).Add<BackgroundDisplay>();
}

void BackgroundDisplay::SetShakeIntensity(float intensity) {
  intensity_ = intensity;
  if (intensity <= 0) {
    offset_ = {0, 0};
    return;
  }
  engine::Random& random = world().random();
  const float reach = 2 * intensity;
  offset_.x = random.Range(-reach, reach);
  offset_.y = random.Range(-reach, reach);
}

}  // namespace tide::framework
