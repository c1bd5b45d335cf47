#include "framework/camera/background_display.h"

#include "engine/random.h"
#include "engine/world.h"

namespace tide::framework {

BackgroundDisplay& BackgroundDisplay::Get(engine::World& world) {
  for (const auto& root : world.persistentScene().roots())
    if (!root->destroyPending() && root->name() == kObjectName)
      if (auto* display = root->Find<BackgroundDisplay>()) return *display;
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
