/*
 * Fits an object to a camera in a fixed order: rotation, then distance, then scale. A distance or
 * scale factor of zero means it is still to be measured, so one fit may record a value that a
 * later fit enforces.
 */
#include "presentation/align_to_camera.h"

#include "engine/scene_object.h"

namespace tide {

void AlignToCamera::Align() {
  framework::GameCamera* camera = cameraToAlignTo.get();
  if (!camera || camera->sceneObject().destroyPending()) return;
  engine::Transform& self = sceneObject().transform();
  const engine::Transform& target = camera->sceneObject().transform();

  if (alignType == AlignType::CopyFullRotation) {
    self.rotation(target.rotation());
  } else {
    const engine::Vector3 own = self.eulerDegrees();
    // Takes over the heading alone: own angles (10, 50, 0) and a camera heading of 120 give (10,
    // 120, 0).
    self.rotation(engine::Euler({own.x, target.eulerDegrees().y, own.z}));
  }

  if (lockDistance) {
    const engine::Vector3 rel = self.position() - target.position();
    const float m = glm::length(rel);
    if (distanceToCamera > 0) {
      if (m != distanceToCamera) {
        // Stretches the offset to the wanted length: (0, 0, 4) with a distance of 10 becomes (0,
        // 0, 10). At the camera's exact position there is no direction to stretch, so its forward
        // is used.
        self.position(m == 0 ? target.position() + target.forward() * distanceToCamera
                             : target.position() + rel * distanceToCamera / m);
      }
      if (lockScale) {
        CalculateScale();
        if (!engine::NearlyEqual(scaleFactor, engine::Vector2(0, 0)))
          self.localScale = engine::Vector3(scaleFactor.x * distanceToCamera, scaleFactor.y * distanceToCamera, 0);
      }
    } else if (distanceToCamera < 0) {
      distanceToCamera = 0;
    } else if (m != 0) {
      distanceToCamera = m;
    }
  }

  // Forgetting the factor makes a later scale lock measure afresh.
  if (!lockScale) scaleFactor = {0, 0};
}

void AlignToCamera::CalculateScale() {
  if (!engine::NearlyEqual(scaleFactor, engine::Vector2(0, 0))) return;
  // Before the distance is measured there is nothing to divide by: an infinite factor would
  // blow the scale up at the next fit.
  if (!(distanceToCamera > 0)) return;
  const engine::Vector3& scale = sceneObject().transform().localScale;
  // A scale of (2, 1) at distance 4 gives (0.5, 0.25), which at distance 10 yields (5, 2.5).
  scaleFactor = {scale.x / distanceToCamera, scale.y / distanceToCamera};
}

}  // namespace tide
