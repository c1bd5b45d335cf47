#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/vectors.h"

namespace tide::engine {

// A 3D physics body. A kinematic body is moved only by code; others carry their velocities.
class RigidBody : public Component {
 public:
  static constexpr std::string_view kTypeName = "RigidBody";
  template <class V>
  void Fields(V& v) {
    v("isKinematic", isKinematic);
    v("velocity", velocity);
    v("angularVelocity", angularVelocity);
  }

  bool isKinematic = false;
  Vector3 velocity{0, 0, 0};
  Vector3 angularVelocity{0, 0, 0};
};

}  // namespace tide::engine
