#pragma once

// The engine's conventions in one place: +Y up, +Z forward, left-handed; Euler angles in
// degrees, applied about Z, then X, then Y; quaternions stored x, y, z, w; projection matrices
// as OpenGL's glFrustum defines them.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace tide::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kRight{1, 0, 0};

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

inline Matrix4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  return glm::frustum(left, right, bottom, top, zNear, zFar);
}

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// lerp(a, b, t) = a + (b - a) * t with t clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

// Normalised linear blend of two rotations, t clamped to 0..1, along the shorter arc.
inline Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
  t = Clamp01(t);
  if (glm::dot(a, b) < 0) b = -b;
  Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

// Two vectors count as equal when the square of their difference is below 1e-10.
inline bool NearlyEqual(const Vector2& a, const Vector2& b) {
  Vector2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}
inline bool NearlyEqual(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace tide::engine
