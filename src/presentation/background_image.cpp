/*
 * Puts a backdrop on the background layer and its texture on the shared display, takes it off
 * again, and shakes that display. Shake records the starting values and starts a routine that runs
 * ShakeStep at the end of each frame until the intensity is no longer above zero. The shaking_
 * flag tells OnDisabled whether there is a display shake to undo.
 */
#include "presentation/background_image.h"

#include <algorithm>

#include "engine/layers.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/camera/background_camera.h"
#include "framework/camera/background_display.h"
#include "framework/debug_log.h"
#include "framework/services/persistent_services.h"

namespace tide {

using framework::BackgroundDisplay;
using framework::DebugLog;

// A missing layer only logs a warning: the object keeps its layer, while the far plane and the
// texture are still set.
void BackgroundImage::TurnOn() {
  const std::string& layerName = framework::PersistentServices::Get(world()).settings().backgroundImageLayer;
  const int layer = world().layers().NumberOf(layerName);
  if (layer < 0) {
    DebugLog::Warning(world(), "No '" + layerName + "' layer exists - please define one in the Tags Manager.",
                      &sceneObject());
  } else {
    sceneObject().layer = layer;
  }
  // 501, not 500: the backdrop sits just inside the far plane.
  SetBackgroundCameraFarClipPlane(501);
  BackgroundDisplay::Get(world()).Show(backgroundTexture);
}

void BackgroundImage::TurnOff() {
  const std::string& layerName = framework::PersistentServices::Get(world()).settings().deactivatedLayer;
  sceneObject().layer = world().layers().NumberOf(layerName);
  BackgroundDisplay::Get(world()).ClearIfShowing(backgroundTexture);
}

void BackgroundImage::SetBackgroundCameraFarClipPlane(float value) {
  auto* background = world().FindComponent<framework::BackgroundCamera>();
  engine::Camera* camera = background ? background->camera() : nullptr;
  if (!camera) {
    DebugLog::Warning(world(), "Cannot find BackgroundCamera", &sceneObject());
    return;
  }
  camera->farClip = value;
}

void BackgroundImage::Shake(float _shakeIntensity, float _duration) {
  shakeDuration = _duration;
  startTime = static_cast<float>(world().time().time());
  startShakeIntensity = shakeIntensity = _shakeIntensity;
  // The old routine goes first, so that two never step the same shake state after a restart.
  StopRoutines();
  shaking_ = true;
  StartRoutineNow([this] { return ShakeStep(); }, engine::RoutineTiming::EndOfFrame);
}

void BackgroundImage::OnDisabled() {
  // The routine has stopped with the component's liveness, before it could bring the display
  // back to rest.
  if (!shaking_) return;
  shaking_ = false;
  shakeIntensity = 0;
  BackgroundDisplay::Get(world()).SetShakeIntensity(0);
}

bool BackgroundImage::ShakeStep() {
  BackgroundDisplay& display = BackgroundDisplay::Get(world());
  // Tested before drawing a value, so the step after the fade reaches zero resets the display and
  // ends the routine. An intensity that starts at zero or below ends at its first step.
  if (!(shakeIntensity > 0)) {
    shakeIntensity = 0;
    shaking_ = false;
    display.SetShakeIntensity(0);
    return false;
  }
  display.SetShakeIntensity(world().random().Range(0, shakeIntensity) * 0.2f);
  const float elapsed = static_cast<float>(world().time().time()) - startTime;
  // A negative length counts as none: its fraction would never reach 1 and the shake would
  // never end.
  const float progress = shakeDuration <= 0 ? 1 : std::clamp(elapsed / shakeDuration, 0.0f, 1.0f);
  // Worked from the starting intensity, so the fall follows elapsed time whatever the frame rate.
  // With intensity 10 over 2 seconds, 0.5 seconds in gives progress 0.25 and intensity 7.5; the
  // next value shown is then drawn between 0 and 1.5.
  shakeIntensity = startShakeIntensity * (1 - progress);
  return true;
}

}  // namespace tide
