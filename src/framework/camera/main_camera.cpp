#include "framework/camera/main_camera.h"

#include "engine/world.h"

namespace tide::framework {

void MainCamera::SetGameCamera(GameCamera* camera, float transitionTime) {
  GameCamera* leaving = attachedCamera.get();
  attachedCamera = engine::Handle<GameCamera>(camera);
  if (transitionTime > 0 && leaving && leaving != camera) {
    lastCamera_ = engine::Handle<GameCamera>(leaving);
    transitionTime_ = transitionLeft_ = transitionTime;
  } else {
    lastCamera_.reset();
    transitionTime_ = transitionLeft_ = 0;
  }
}

float MainCamera::transitionProgress() const {
  if (!isSmoothChanging() || transitionTime_ <= 0) return 1;
  return 1 - transitionLeft_ / transitionTime_;
}

void MainCamera::OnFrame() {
  if (transitionLeft_ <= 0) return;
  transitionLeft_ -= world().time().frameTime();
  if (transitionLeft_ <= 0) {
    transitionLeft_ = 0;
    lastCamera_.reset();
  }
}

void MainCamera::CaptureOverlay() {
  ++overlayCaptures_;
  overlayFrame_ = world().time().frameNumber();
}

}  // namespace tide::framework
