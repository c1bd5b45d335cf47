/*
 * Works out world placement on demand from the local position, rotation and scale, recursing
 * through the parents up to the root. Nothing is cached, so a read costs a climb of the chain and
 * sees the latest local values. The setters go the other way: they bring a world value into the
 * parent's space and store it locally.
 */
#include "engine/transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/math.h"
#include "engine/scene_object.h"

namespace tide::engine {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Matrix4 Transform::localToWorld() const {
  // Applied right to left: scale, then rotation, then translation, so an object's own scale does
  // not stretch its offset.
  Matrix4 local =
      glm::translate(Matrix4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Matrix4(1), localScale);
  const Transform* p = parent();
  return p ? p->localToWorld() * local : local;
}

Matrix4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vector3 Transform::ToWorld(const Vector3& local) const { return Vector3(localToWorld() * Vector4(local, 1)); }

Vector3 Transform::ToLocal(const Vector3& world) const { return Vector3(worldToLocal() * Vector4(world, 1)); }

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->ToWorld(localPosition) : localPosition;
}

void Transform::position(const Vector3& world) {
  const Transform* p = parent();
  localPosition = p ? p->ToLocal(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::rotation(const Quaternion& world) {
  const Transform* p = parent();
  // World is parent * local, so the parent's inverse goes on the left.
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

Vector3 Transform::worldScale() const {
  const Transform* p = parent();
  return p ? p->worldScale() * localScale : localScale;
}

Vector3 Transform::eulerDegrees() const { return EulerDegrees(rotation()); }

Vector3 EulerDegrees(const Quaternion& rotation) {
  // The inverse of Euler(): rotation = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(rotation);
  auto r = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the sine just past 1, where asin gives NaN.
  float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {
    // Pitched straight up or down, yaw and roll turn about one axis: yaw takes the whole turn.
    y = std::atan2(-r(2, 0), r(0, 0));
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    // -90 becomes 270.
    if (d < 0) d += 360.0f;
    // A sliver below zero rounds up to 360 itself; a negative zero (no turn, written "-0" in a
    // saved record) is zero.
    if (d >= 360.0f || d == 0.0f) return 0.0f;
    return d;
  };
  return Vector3(wrap(x), wrap(y), wrap(z));
}

}  // namespace tide::engine
