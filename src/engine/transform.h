#pragma once

#include "engine/placements.h"
#include "engine/quaternion.h"

namespace tide::engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The three values live
// in the world's placements, apart from the object (see Placements); the transform names them.
// A copy would name the same values, so there is none.
class Transform {
 public:
  Transform(SceneObject& owner, Placements::Slot slot)
      : localPosition(*slot.position), localRotation(*slot.rotation), localScale(*slot.scale), owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3& localPosition;
  Quaternion& localRotation;
  Vector3& localScale;

  Matrix4 localToWorld() const;
  Matrix4 worldToLocal() const;

  Vector3 position() const;
  void position(const Vector3& world);
  Quaternion rotation() const;
  void rotation(const Quaternion& world);
  Vector3 worldScale() const;
  Vector3 eulerDegrees() const;  // degrees, 0..360
  void eulerDegrees(const Vector3& world) { rotation(Euler(world)); }
  Vector3 localEulerDegrees() const { return EulerDegrees(localRotation); }
  void localEulerDegrees(const Vector3& local) { localRotation = Euler(local); }

  Vector3 forward() const { return rotation() * kForward; }
  Vector3 up() const { return rotation() * kUp; }
  Vector3 right() const { return rotation() * kRight; }

  Vector3 ToWorld(const Vector3& local) const;
  Vector3 ToLocal(const Vector3& world) const;

  Transform* parent() const;
  SceneObject& sceneObject() const { return owner_; }

 private:
  SceneObject& owner_;
};

}  // namespace tide::engine
