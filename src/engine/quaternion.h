#pragma once

// Rotations: Euler angles in degrees, applied about Z, then X, then Y; quaternions stored
// x, y, z, w.

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/vectors.h"

namespace tide::engine {

using Quaternion = glm::quat;
// Named here for declarations (glm's quaternion has made the type already); what a matrix
// does is in engine/math.h.
using Matrix4 = glm::mat4;

inline Quaternion QuaternionIdentity() { return Quaternion(1, 0, 0, 0); }

// Builds a quaternion from its stored order x, y, z, w.
inline Quaternion QuaternionXYZW(float x, float y, float z, float w) { return Quaternion(w, x, y, z); }

inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// Rotation by Euler angles in degrees: about Z first, then X, then Y.
inline Quaternion Euler(const Vector3& degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

// The inverse of Euler(): degrees about X, Y and Z, each in 0..360.
Vector3 EulerDegrees(const Quaternion& rotation);

// Normalised linear blend of two rotations, t clamped to 0..1, along the shorter arc.
inline Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
  t = Clamp01(t);
  if (glm::dot(a, b) < 0) b = -b;
  Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

}  // namespace tide::engine
