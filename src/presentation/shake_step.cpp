/*
 * Looks up the target's background image at each run and passes it the shake's settings.
 */
#include "presentation/shake_step.h"

#include "engine/log.h"
#include "engine/world.h"
#include "presentation/background_image.h"

namespace tide {

float ShakeStep::Run() {
  engine::SceneObject* target = background.get();
  auto* image = target ? target->Find<BackgroundImage>() : nullptr;
  // Covers both a missing target object and one without the component.
  if (!image) {
    world().log().Warning("ShakeStep: no background image to shake");
    return 0;
  }
  image->Shake(intensity, duration);
  return 0;
}

}  // namespace tide
