#pragma once

#include <cmath>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"

namespace tide::engine {

// Looks at the scene from its object's placement. A perspective camera's projection starts as
// a symmetric frustum for its field of view and aspect; whoever drives the camera may replace
// the matrix (an off-centre frustum, say) and the camera keeps it until the next replacement.
class Camera : public Component {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  static constexpr std::string_view kTypeName = "Camera";
  template <class V>
  void Fields(V& v) {
    v("orthographic", orthographic);
    v("fieldOfView", fieldOfView);
    v("aspect", aspect);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("orthographicSize", orthographicSize);
  }

  bool orthographic = false;
  float fieldOfView = 60;  // vertical, degrees
  float aspect = 16.0f / 9.0f;
  float nearClip = 0.3f;
  float farClip = 1000;
  // Half the height of the view, in world units, when orthographic.
  float orthographicSize = 5;

  const Matrix4& projection() const { return projection_; }
  void projection(const Matrix4& matrix) { projection_ = matrix; }
  // Back to the symmetric frustum of the current field of view, aspect and clip planes.
  void ResetProjection() { projection_ = SymmetricProjection(); }

  Matrix4 SymmetricProjection() const {
    const float top = nearClip * std::tan(glm::radians(fieldOfView) / 2);
    const float right = top * aspect;
    return Frustum(-right, right, -top, top, nearClip, farClip);
  }
  // What the camera projects with: the box of its orthographic size when orthographic,
  // otherwise its projection matrix.
  Matrix4 ViewingProjection() const {
    if (!orthographic) return projection_;
    const float halfWidth = orthographicSize * aspect;
    return glm::ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
  }

 private:
  Matrix4 projection_ = SymmetricProjection();
};

}  // namespace tide::engine
