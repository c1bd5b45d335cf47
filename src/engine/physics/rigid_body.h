#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace tide::engine {

// A 3D physics body. A kinematic body is moved only by code; others carry their velocities.
class RigidBody : public Component {
 public:
  bool isKinematic = false;
  Vector3 velocity{0, 0, 0};
  Vector3 angularVelocity{0, 0, 0};
};

}  // namespace tide::engine
