#pragma once

// Matrices and projections, beside the vectors and rotations: projection matrices as OpenGL's
// glFrustum defines them. A rotation's matrix (glm::mat4_cast) is in <glm/gtc/quaternion.hpp>,
// included by the few sources that make one.

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/quaternion.h"
#include "engine/vectors.h"

namespace tide::engine {

inline Matrix4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  return glm::frustum(left, right, bottom, top, zNear, zFar);
}

}  // namespace tide::engine
