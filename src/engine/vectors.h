#pragma once

// The engine's conventions in one place: +Y up, +Z forward, left-handed. Rotations are in
// engine/quaternion.h and matrices in engine/math.h: glm's quaternion brings every matrix type
// with it, and a source that moves points about needs neither.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>

namespace tide::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;

inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kRight{1, 0, 0};

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// lerp(a, b, t) = a + (b - a) * t with t clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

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
