#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/quaternion.h"
#include "framework/motion/move_method.h"
#include "framework/motion/transition_owner.h"

namespace tide::framework {

class Marker;

// A component that moves, rotates and scales its object over time. The framework's transform
// step drives it and polls it; the framework finds it among the components of the object.
class TransformMover : public TransitionOwner {
 public:
  // One channel towards a vector (position, Euler angles or scale); at once for a time of 0 or less.
  virtual void Move(const engine::Vector3& _newVector, MoveMethod _moveMethod, bool _inWorldSpace,
                    float _transitionTime, TransformType _transformType, bool _doEulerRotation,
                    const engine::AnimationCurve* _timeCurve, bool clearExisting) = 0;
  // All three channels towards a marker's placement; at once for a time of exactly 0.
  virtual void Move(const Marker& _marker, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
                    const engine::AnimationCurve* _timeCurve) = 0;
  virtual bool IsMoving(TransformType transformType) const = 0;
};

}  // namespace tide::framework
