/*
 * Moves, turns and scales an object over time through three channels, each with a start, an end, a
 * method, a start time and a duration. A duration above zero means the channel is running. The
 * Move overloads either write the result at once or fill in channels, and OnFrame then works out
 * each value from the time elapsed, not from the previous frame's value. Position data sits in the
 * object itself, while turning and scaling use a separate Extra part, which must exist before
 * their update methods run. Saving stores the end values of running channels, and loading stops
 * all three.
 */
#include "motion/moveable.h"

#include <cmath>
#include <typeinfo>

#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/scenes/marker.h"

namespace tide {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Direction turns through the angle between the two at a constant rate; length changes linearly.
Vector3 SphericalBlend(const Vector3& a, const Vector3& b, float t) {
  // Unlike LinearBlend, this holds t to 0..1, so a curved move cannot overshoot. Halfway from
  // (2,0,0) to (0,4,0) the length is 3 and the direction 45 degrees, which gives about (2.12,
  // 2.12, 0).
  t = engine::Clamp01(t);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  // A zero vector has no direction to turn from or to, and dividing by its length would fail.
  if (la == 0 || lb == 0) return a + (b - a) * t;
  const Vector3 na = a / la;
  const Vector3 nb = b / lb;
  // Rounding can push the dot product slightly past 1, where acos gives NaN.
  const float cosAngle = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  const float length = la + (lb - la) * t;
  // For nearly equal directions the sine below is close to zero, so the division by it is avoided.
  if (angle < 1e-5f) return (na + (nb - na) * t) * length;
  Vector3 dir;
  if (angle > Moveable::kPi - 1e-4f) {
    // Opposite directions: turn about any axis at right angles to them.
    Vector3 axis = glm::cross(na, std::abs(na.x) < 0.9f ? engine::kRight : engine::kUp);
    axis = glm::normalize(axis);
    dir = glm::angleAxis(angle * t, axis) * na;
  } else {
    const float s = std::sin(angle);
    dir = (std::sin((1 - t) * angle) / s) * na + (std::sin(t * angle) / s) * nb;
  }
  return glm::normalize(dir) * length;
}

Vector3 LinearBlend(const Vector3& a, const Vector3& b, float t) {
  if (t < 0) t = 0;
  return a + (b - a) * t;  // past 1 only a custom curve goes, and it may overshoot
}

// Brings an angle into the range from -180 up to but not including 180: 270 becomes -90, and 180
// becomes -180. fmod keeps the sign of its input, hence the correction for negative results.
float WrapDegrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

Quaternion LinearBlend(const Quaternion& a, const Quaternion& b, float t) {
  if (t <= 1) return engine::Nlerp(a, b, t < 0 ? 0 : t);
  // Beyond the end: extrapolate the Euler angles, each turn taken the short way round.
  const Vector3 ea = engine::EulerDegrees(a);
  const Vector3 eb = engine::EulerDegrees(b);
  Vector3 e;
  // From 350 to 10 degrees the wrapped difference is 20, so t = 1.5 gives 380, which is 10 degrees
  // past the end.
  for (int i = 0; i < 3; ++i) e[i] = ea[i] + WrapDegrees(eb[i] - ea[i]) * t;
  return engine::Euler(e);
}

}  // namespace

Moveable::Moveable() = default;

bool Moveable::Takes(std::string_view message) const { return message == "Kill"; }

void Moveable::Take(std::string_view message, const std::optional<std::string>&) {
  if (message == "Kill") Kill();
}

void Moveable::OnCreated() {
  // Only a moveable with a character to face makes its out-of-line part here.
  if (framework::Character* c = sceneObject().Find<framework::Character>()) extra().character = c;
  // OnFrame and UpdatePosition use these cached pointers. A derived class that replaces OnCreated,
  // as DragBase does, does not run this step, so both methods test position_ before using it.
  time_ = &world().time();
  position_ = &sceneObject().transform().localPosition;
  // typeid looks at the object's actual class, so this is true for a plain Moveable and false for
  // any class derived from it.
  sleeps_ = typeid(*this) == typeid(Moveable);
  SettleSleep();
}

// Turns elapsed time into a blend amount, with changeTime required to be non-zero. Halfway
// through, Smooth gives 0.5, EaseIn about 0.29 and EaseOut about 0.71.
float Moveable::EasedParameter(MoveMethod method, float elapsed, float changeTime,
                               const engine::AnimationCurve* curve) {
  const float x = elapsed / changeTime;
  switch (method) {
    case MoveMethod::Smooth: return -0.5f * (std::cos(elapsed * kPi / changeTime) - 1.0f);
    case MoveMethod::EaseIn: return 1.0f - std::cos(x * kHalfPi);
    case MoveMethod::EaseOut: return std::sin(x * kHalfPi);
    case MoveMethod::CustomCurve: {
      // Without a usable curve the blend amount is 1, the end value, from the first frame on.
      if (!curve || curve->empty()) return 1.0f;
      const float first = curve->keys().front().time;
      const float last = curve->keys().back().time;
      // The move is stretched over the curve's own time span: with keys from 2 to 6, a quarter of
      // the way samples the curve at 3.
      return curve->Evaluate(first + (last - first) * x);
    }
    default: return x;  // Linear, Curved and any unknown value
  }
}

// Copies the caller's curve into the slot of one channel, so the caller may change or drop its own
// afterwards. Any other method only clears the flag, without creating the Extra part for it, and
// leaves an earlier curve allocated for reuse.
void Moveable::KeepCurve(CurveSlot Curves::*channel, MoveMethod method, const engine::AnimationCurve* from) {
  const bool set = method == MoveMethod::CustomCurve && from != nullptr;
  if (!set) {
    if (extra_) (extra_->curves.*channel).set = false;
    return;
  }
  CurveSlot& slot = extra().curves.*channel;
  slot.set = true;
  if (slot.curve)
    *slot.curve = *from;
  else
    slot.curve = std::make_unique<engine::AnimationCurve>(*from);
}

// Clears the speed a non-kinematic body has built up, so that it does not carry on into the new
// move.
void Moveable::RigidBodyGuard() {
  if (auto* body = sceneObject().Find<engine::RigidBody>(); body && !body->isKinematic) {
    body->velocity = Vector3(0);
    body->angularVelocity = Vector3(0);
  }
}

Vector3 Moveable::ReadPosition() const {
  const auto& t = sceneObject().transform();
  return inWorldSpace ? t.position() : t.localPosition;
}
Vector3 Moveable::ReadEuler() const {
  const auto& t = sceneObject().transform();
  return inWorldSpace ? t.eulerDegrees() : t.localEulerDegrees();
}
Quaternion Moveable::ReadRotation() const {
  const auto& t = sceneObject().transform();
  return inWorldSpace ? t.rotation() : t.localRotation;
}

void Moveable::WritePosition(const Vector3& value) {
  engine::SceneObject& object = sceneObject();
  auto& t = object.transform();
  // An object without a parent has its world position in its local one.
  if (inWorldSpace && objectHasParent())
    t.position(value);
  else
    t.localPosition = value;
}

// doEulerRotation decides which of the two arguments is used. The other is ignored, so callers may
// pass a blank for it.
void Moveable::WriteRotation(const Vector3& euler, const Quaternion& rotation) {
  auto& t = sceneObject().transform();
  if (doEulerRotation) {
    if (inWorldSpace)
      t.eulerDegrees(euler);
    else
      t.localEulerDegrees(euler);
  } else {
    if (inWorldSpace)
      t.rotation(rotation);
    else
      t.localRotation = rotation;
  }
}

// Handles one channel per call. A time of zero or less writes the value now and ends any
// transition on that channel; a longer time records the present value as the start and leaves the
// rest to OnFrame. clearExisting also stops the other two channels, which otherwise keep running
// beside this one.
void Moveable::Move(const Vector3& _newVector, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
                    TransformType _transformType, bool _doEulerRotation, const engine::AnimationCurve* _timeCurve,
                    bool clearExisting) {
  RigidBodyGuard();
  inWorldSpace = _inWorldSpace;
  engine::SceneObject& object = sceneObject();
  auto& t = object.transform();

  if (_transitionTime <= 0) {
    if (clearExisting) {
      positionChangeTime = 0;
      StopTurning();
      StopScaling();
    }
    switch (_transformType) {
      case TransformType::Scale:
        if (inWorldSpace) {
          engine::SceneObject* parent = object.parent();
          // With no parent, the local scale is the world scale, so the value can be assigned
          // directly. The parent has to be read before this call, to put the object back under it
          // afterwards.
          object.MoveUnder(nullptr, true);
          t.localScale = _newVector;
          if (parent) object.MoveUnder(parent, true);
        } else {
          t.localScale = _newVector;
        }
        StopScaling();
        break;
      case TransformType::Rotate:
        if (inWorldSpace)
          t.eulerDegrees(_newVector);
        else
          t.localEulerDegrees(_newVector);
        StopTurning();
        break;
      case TransformType::Translate:
        WritePosition(_newVector);
        positionChangeTime = 0;
        break;
      default: break;
    }
    SettleSleep();
    return;
  }

  const float now = static_cast<float>(world().time().time());
  switch (_transformType) {
    case TransformType::Scale: {
      // This only warns: the transition still starts, and it runs on the local scale.
      if (_inWorldSpace)
        framework::DebugLog::Warning(
            world(), "Cannot change the world-space scale value of " + object.name() + " over time.", &object);
      Extra& e = extra();
      e.startScale = t.localScale;
      e.endScale = _newVector;
      e.scaleMethod = _moveMethod;
      e.scaleChangeTime = _transitionTime;
      e.scaleStartTime = now;
      KeepCurve(&Curves::scale, _moveMethod, _timeCurve);
      if (clearExisting) e.rotateChangeTime = positionChangeTime = 0;
      break;
    }
    case TransformType::Rotate: {
      Extra& e = extra();
      // Both forms are recorded because they can take different paths. From 0 to 720 degrees the
      // Euler angles make two full turns, while the quaternions describe the same orientation at
      // both ends and show no turn.
      e.startEulerRotation = ReadEuler();
      e.startRotation = ReadRotation();
      e.endRotation = engine::Euler(_newVector);
      e.endEulerRotation = _newVector;
      e.rotateMethod = _moveMethod;
      doEulerRotation = _doEulerRotation;
      e.rotateChangeTime = _transitionTime;
      e.rotateStartTime = now;
      KeepCurve(&Curves::rotate, _moveMethod, _timeCurve);
      if (clearExisting) e.scaleChangeTime = positionChangeTime = 0;
      break;
    }
    case TransformType::Translate:
      startPosition = ReadPosition();
      endPosition = _newVector;
      positionMethod = _moveMethod;
      positionChangeTime = _transitionTime;
      positionStartTime = now;
      KeepCurve(&Curves::position, _moveMethod, _timeCurve);
      // A plain translation does not ask for the Extra part, so the other channels are stopped
      // through their helpers instead of through a reference to it.
      if (clearExisting) {
        StopScaling();
        StopTurning();
      }
      break;
    default: break;
  }
  SettleSleep();
}

// Copies a marker's placement on all three channels. The marker is read only during this call, so
// a timed move heads for where the marker was then, even if it moves later.
void Moveable::Move(const framework::Marker& _marker, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
                    const engine::AnimationCurve* _timeCurve) {
  RigidBodyGuard();
  inWorldSpace = _inWorldSpace;
  engine::SceneObject& object = sceneObject();
  auto& t = object.transform();
  const auto& m = _marker.sceneObject().transform();

  if (_transitionTime == 0) {
    positionChangeTime = 0;
    StopTurning();
    StopScaling();
    if (inWorldSpace) {
      engine::SceneObject* parent = object.parent();
      // Detached from its parent, the object can take the marker's world scale as its local scale.
      // Position and rotation are set before it goes back under the parent.
      object.MoveUnder(nullptr, true);
      t.localScale = m.worldScale();
      t.position(m.position());
      t.rotation(m.rotation());
      if (parent) object.MoveUnder(parent, true);
    } else {
      t.localPosition = m.localPosition;
      t.localEulerDegrees(m.localEulerDegrees());
      t.localScale = m.localScale;
    }
    SettleSleep();
    return;
  }

  const float now = static_cast<float>(world().time().time());
  // The marker's rotation is taken as a quaternion. This flag makes WriteRotation ignore the Euler
  // end value, which is not set here.
  doEulerRotation = false;
  Extra& e = extra();
  positionMethod = e.rotateMethod = e.scaleMethod = _moveMethod;
  startPosition = ReadPosition();
  e.startRotation = ReadRotation();
  e.startScale = t.localScale;
  endPosition = inWorldSpace ? m.position() : m.localPosition;
  e.endRotation = inWorldSpace ? m.rotation() : m.localRotation;
  e.endScale = m.localScale;
  // One duration and one start time are shared by the three channels, so they finish on the same
  // frame.
  positionChangeTime = e.rotateChangeTime = e.scaleChangeTime = _transitionTime;
  positionStartTime = e.rotateStartTime = e.scaleStartTime = now;
  KeepCurve(&Curves::position, _moveMethod, _timeCurve);
  KeepCurve(&Curves::rotate, _moveMethod, _timeCurve);
  KeepCurve(&Curves::scale, _moveMethod, _timeCurve);
  SettleSleep();
}

void Moveable::OnFrame() {
  // Turning, scaling or missing cached pointers call for the general path; the shortcut below
  // handles position only.
  if (!position_ || Turning() || Scaling()) return UpdateMovement();
  if (!(positionChangeTime > 0)) return;
  // The position alone, in a linear move that has not reached its end and is written straight
  // into place: the most common frame of a moving object, done here without a further call
  // (the same arithmetic as UpdatePosition's).
  const float now = static_cast<float>(time_->time());
  if (positionMethod == MoveMethod::Linear && !(inWorldSpace && objectHasParent()) &&
      now < positionStartTime + positionChangeTime) {
    *position_ = LinearBlend(startPosition, endPosition, (now - positionStartTime) / positionChangeTime);
    return;
  }
  // Reached by eased and curved moves, by world-space moves under a parent, and by the frame at or
  // past the end, where UpdatePosition lands on the exact target.
  AdvanceChannels();
}

void Moveable::AdvanceChannels() {
  // The clock is read once, so all channels are worked out for the same moment.
  const float now = static_cast<float>((time_ ? *time_ : world().time()).time());
  if (positionChangeTime > 0) UpdatePosition(now);
  if (Turning()) UpdateRotation(now);
  if (Scaling()) UpdateScale(now);
  // An update above may have ended the last running channel, so this is checked after them, not
  // before.
  if (positionChangeTime <= 0 && !Turning() && !Scaling()) SettleSleep();
}

void Moveable::UpdateMovement() {
  if (positionChangeTime > 0 || Turning() || Scaling()) AdvanceChannels();
}

// A move started at 10 s and lasting 2 s is half done at 11 s; from 12 s on, the else branch ends
// it. Call it only while positionChangeTime is above zero, since the blend divides by that value.
[[gnu::always_inline]] inline void Moveable::UpdatePosition(float now) {
  if (now < positionStartTime + positionChangeTime) {
    const float b = BlendParameter(positionMethod, now - positionStartTime, positionChangeTime, &Curves::position);
    auto blend = [&] {
      return positionMethod == MoveMethod::Curved ? SphericalBlend(startPosition, endPosition, b)
                                                  : LinearBlend(startPosition, endPosition, b);
    };
    // Whether there is a parent is asked of the component, not the object: for a root the
    // frame then only stores into the placements and does not read the object.
    if (inWorldSpace && objectHasParent()) {
      sceneObject().transform().position(blend());
    } else {
      // Blended straight into place: through a temporary, the value was written a float at a
      // time and read back wider, which stalls the store on every frame.
      (position_ ? *position_ : sceneObject().transform().localPosition) = blend();
    }
  } else {
    // Writes the end itself instead of a blend, so a late frame or a custom curve that does not
    // finish at 1 still lands on the target.
    WritePosition(endPosition);
    positionChangeTime = 0;
  }
}

// Dereferences extra_ without a test, so it must be called only while Turning() holds, as
// AdvanceChannels does.
void Moveable::UpdateRotation(float now) {
  Extra& e = *extra_;
  if (now < e.rotateStartTime + e.rotateChangeTime) {
    const float b = BlendParameter(e.rotateMethod, now - e.rotateStartTime, e.rotateChangeTime, &Curves::rotate);
    const bool curved = e.rotateMethod == MoveMethod::Curved;
    if (doEulerRotation) {
      // In Euler mode the three angles are blended as a plain vector, so turns beyond 180 degrees
      // are kept.
      WriteRotation(curved ? SphericalBlend(e.startEulerRotation, e.endEulerRotation, b)
                           : LinearBlend(e.startEulerRotation, e.endEulerRotation, b),
                    Quaternion());
    } else {
      // The curved form clamps its amount. The other passes it on as it is, and above 1
      // LinearBlend extrapolates past the end rotation.
      WriteRotation(Vector3(), curved ? glm::slerp(e.startRotation, e.endRotation, engine::Clamp01(b))
                                      : LinearBlend(e.startRotation, e.endRotation, b));
    }
  } else {
    WriteRotation(e.endEulerRotation, e.endRotation);
    // The character's facing follows the rotation just applied, at once.
    if (framework::Character* c = e.character.get()) c->FaceDirection(sceneObject().transform().forward(), true);
    e.rotateChangeTime = 0;
  }
}

void Moveable::UpdateScale(float now) {
  auto& t = sceneObject().transform();
  // As with rotation, this relies on the caller having checked that the channel is running.
  Extra& e = *extra_;
  if (now < e.scaleStartTime + e.scaleChangeTime) {
    const float b = BlendParameter(e.scaleMethod, now - e.scaleStartTime, e.scaleChangeTime, &Curves::scale);
    t.localScale = e.scaleMethod == MoveMethod::Curved ? SphericalBlend(e.startScale, e.endScale, b)
                                                       : LinearBlend(e.startScale, e.endScale, b);
  } else {
    t.localScale = e.endScale;
    e.scaleChangeTime = 0;
  }
}

bool Moveable::IsMoving(TransformType transformType) const {
  switch (transformType) {
    case TransformType::Translate:
    // A marker move gives all its channels the same duration, so the position channel answers for
    // it.
    case TransformType::CopyMarker: return positionChangeTime > 0;
    case TransformType::Rotate: return Turning();
    case TransformType::Scale: return Scaling();
  }
  return false;
}

// Leaves the object wherever the transitions have brought it; EndMovement is the one that jumps to
// the end values.
void Moveable::StopMoving() {
  positionChangeTime = 0;
  StopTurning();
  StopScaling();
  SettleSleep();
}

void Moveable::EndMovement() {
  auto& t = sceneObject().transform();
  if (positionChangeTime > 0) t.localPosition = endPosition;
  if (Turning()) {
    if (doEulerRotation)
      t.localEulerDegrees(extra_->endEulerRotation);
    else
      t.localRotation = extra_->endRotation;
  }
  if (Scaling()) t.localScale = extra_->endScale;
  // This comes last because it clears the durations that the tests above depend on.
  StopMoving();
}

framework::MoveableData& Moveable::SaveData(framework::MoveableData& saveData) const {
  // Loading applies LocX..Z and the Euler RotX..Z in world space, so a local-space transition's
  // end values are stored as the world values they stand for under the current parent.
  const engine::Transform* parent = sceneObject().transform().parent();
  const bool toWorld = !inWorldSpace && parent != nullptr;
  // Only running channels write to the record; for an idle one, the values the caller put there
  // stay. For example, a local end of (1,0,0) under an unrotated, unscaled parent at (5,0,0) is
  // stored as (6,0,0).
  if (positionChangeTime > 0) {
    const Vector3 p = toWorld ? parent->ToWorld(endPosition) : endPosition;
    saveData.LocX = p.x;
    saveData.LocY = p.y;
    saveData.LocZ = p.z;
  }
  if (Turning()) {
    const Vector3& endEulerRotation = extra_->endEulerRotation;
    const Quaternion& endRotation = extra_->endRotation;
    saveData.doEulerRotation = doEulerRotation;
    if (doEulerRotation) {
      const Vector3 e =
          toWorld ? engine::EulerDegrees(parent->rotation() * engine::Euler(endEulerRotation)) : endEulerRotation;
      saveData.RotX = e.x;
      saveData.RotY = e.y;
      saveData.RotZ = e.z;
    } else {
      // Loading applies a stored quaternion in the record's own space, so it stays as it is.
      saveData.RotW = endRotation.w;
      saveData.RotX = endRotation.x;
      saveData.RotY = endRotation.y;
      saveData.RotZ = endRotation.z;
    }
  } else {
    // With no turn running, the record's rotation fields are not touched here, and this flag keeps
    // LoadData from reading them as a quaternion.
    saveData.doEulerRotation = true;
  }
  if (Scaling()) {
    const Vector3& endScale = extra_->endScale;
    saveData.ScaleX = endScale.x;
    saveData.ScaleY = endScale.y;
    saveData.ScaleZ = endScale.z;
  }
  saveData.inWorldSpace = inWorldSpace;
  return saveData;
}

void Moveable::LoadData(const framework::MoveableData& saveData) {
  // Set first, because it decides below whether the quaternion is applied as a world or a local
  // rotation.
  inWorldSpace = saveData.inWorldSpace;
  if (!saveData.doEulerRotation) {
    const Quaternion q = engine::QuaternionXYZW(saveData.RotX, saveData.RotY, saveData.RotZ, saveData.RotW);
    auto& t = sceneObject().transform();
    if (inWorldSpace)
      t.rotation(q);
    else
      t.localRotation = q;
  }
  // The record holds end values but no times or methods, so a transition cannot be resumed, and
  // any still running on this object is dropped.
  StopMoving();
}

}  // namespace tide
