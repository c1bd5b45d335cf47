/*
 * Keeps the main camera attached to one game camera and times the change from one to the next.
 * SetGameCamera starts a change, OnFrame runs its clock down and refreshes the 2D view offset, and
 * transitionProgress reads that clock. The camera being left is kept as a handle, and a smooth
 * change counts as running while both time and that camera remain.
 */
#include "framework/camera/main_camera.h"

#include "engine/time.h"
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
  // Attaching the camera that is already attached does not announce it a second time.
  if (camera && camera != leaving) camera->BecameActive();
}

void MainCamera::StartUp() {
  SceneService::StartUp();
  if (GameCamera* camera = attachedCamera.get()) camera->BecameActive();
}

float MainCamera::transitionProgress() const {
  if (!isSmoothChanging() || transitionTime_ <= 0) return 1;
  return 1 - transitionLeft_ / transitionTime_;
}

engine::Matrix4 MainCamera::VanishingPointProjection(const engine::Camera& camera, const engine::Vector2& offset) {
  const engine::Matrix4& current = camera.projection();
  const float n = camera.nearClip;
  // The projection's [0][0] is 2n / width, so the width comes back as 2n / [0][0]: 0.4 for n = 0.3
  // and [0][0] = 1.5.
  const float width = 2 * n / current[0][0];
  const float height = 2 * n / current[1][1];
  const float left = offset.x - width / 2;
  const float bottom = offset.y - height / 2;
  return engine::Frustum(left, left + width, bottom, bottom + height, n, camera.farClip);
}

void MainCamera::OnFrame() {
  const GameCamera* active = activeCamera();
  perspectiveOffset_ = active && active->Is2D() ? active->GetPerspectiveOffset() : engine::Vector2{0, 0};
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
