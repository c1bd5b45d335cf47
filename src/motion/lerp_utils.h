#pragma once

#include "engine/quaternion.h"
#include "engine/time.h"

namespace tide {

// Carries one value towards a target a step per call, on a quadratic ease-out or a straight
// line. The owner keeps the current value; the helper keeps where the run started, where it is
// heading, its speed and how far along it is. A run at speed s lasts 2 / s seconds of update
// steps.
class LerpUtils {
 public:
  // The shared run logic; `Traits` decides equality and blending for one value type.
  template <class T, class Traits>
  class Lerp {
   public:
    Lerp(const engine::Time& time, bool _linearMotion) : linearMotion(_linearMotion), time_(&time) {}

    T Update(T currentValue, T newTargetValue, float newMoveSpeed) {
      if (Traits::Equal(newTargetValue, currentValue)) {
        if (isRunning) {
          isRunning = false;
          return targetValue;
        }
        return currentValue;
      }
      if (!isRunning || !Traits::Equal(targetValue, newTargetValue) || moveSpeed != newMoveSpeed) {
        percentageComplete = 0;
        moveSpeed = newMoveSpeed;
        startValue = currentValue;
        targetValue = newTargetValue;
        isRunning = true;
      }
      float p = percentageComplete;
      if (!(p > 1.0f)) {
        p = p + time_->updateStep() * (moveSpeed * 0.5f);
        percentageComplete = p > 1.0f ? 1.0f : p;
      }
      if (p >= 1.0f) {
        if (isRunning) {
          isRunning = false;
          return targetValue;
        }
        return currentValue;
      }
      const float t = linearMotion ? p : 1.0f - (p - 1.0f) * (p - 1.0f);
      return Traits::Blend(startValue, targetValue, t);
    }

    T End(T currentValue, T _targetValue) {
      if (!isRunning) return currentValue;
      isRunning = false;
      return _targetValue;
    }

    bool linearMotion = false;
    float moveSpeed = 0;
    bool isRunning = false;
    float percentageComplete = 0;
    T startValue = Traits::Zero();
    T targetValue = Traits::Zero();

   private:
    const engine::Time* time_;
  };

  struct FloatTraits {
    static float Zero() { return 0.0f; }
    static bool Equal(float a, float b) { return a == b; }
    static float Blend(float a, float b, float t) { return engine::Lerp(a, b, t); }
  };

  // 1e-5 squared in single precision: 9.99999944e-11, one step below the float nearest 1e-10.
  static constexpr float kVectorEqualSquared = 1e-5f * 1e-5f;
  static constexpr float kQuaternionEqualDot = 0.999999f;

  template <class V>
  struct VectorTraits {
    static V Zero() { return V(0); }
    static bool Equal(const V& a, const V& b) {
      const V d = a - b;
      return glm::dot(d, d) < kVectorEqualSquared;
    }
    static V Blend(const V& a, const V& b, float t) { return engine::Lerp(a, b, t); }
  };

  struct QuaternionTraits {
    static engine::Quaternion Zero() { return engine::Quaternion(0, 0, 0, 0); }
    static bool Equal(const engine::Quaternion& a, const engine::Quaternion& b) {
      return glm::dot(a, b) > kQuaternionEqualDot;
    }
    static engine::Quaternion Blend(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
      return engine::Nlerp(a, b, t);
    }
  };

  class FloatLerp : public Lerp<float, FloatTraits> {
   public:
    explicit FloatLerp(const engine::Time& time, bool _linearMotion = false) : Lerp(time, _linearMotion) {}
  };
  class Vector2Lerp : public Lerp<engine::Vector2, VectorTraits<engine::Vector2>> {
   public:
    explicit Vector2Lerp(const engine::Time& time, bool _linearMotion = false) : Lerp(time, _linearMotion) {}
  };
  class Vector3Lerp : public Lerp<engine::Vector3, VectorTraits<engine::Vector3>> {
   public:
    explicit Vector3Lerp(const engine::Time& time, bool _linearMotion = false) : Lerp(time, _linearMotion) {}
  };
  class QuaternionLerp : public Lerp<engine::Quaternion, QuaternionTraits> {
   public:
    explicit QuaternionLerp(const engine::Time& time, bool _linearMotion = false) : Lerp(time, _linearMotion) {}
  };
};

}  // namespace tide
