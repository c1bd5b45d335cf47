#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/quaternion.h"
#include "engine/messages.h"
#include "engine/object.h"
#include "engine/time.h"
#include "framework/characters/character.h"
#include "framework/motion/move_method.h"
#include "framework/motion/transform_mover.h"
#include "framework/save/moveable_data.h"

namespace tide::framework {
class Marker;
}

namespace tide {

// Moves, rotates and scales its scene object over game time. Position, rotation and scale are
// three channels, each running at most one timed transition; a channel is running while its
// change time is above 0 and snaps to its end value in the first frame at or after its end.
class alignas(64) Moveable : public engine::Component,
                             public engine::MessageReceiver,
                             public framework::TransformMover {
 public:
  static constexpr std::string_view kTypeName = "Moveable";
  template <class V>
  void Fields(V&) {}

  using MoveMethod = framework::MoveMethod;
  using TransformType = framework::TransformType;

  // Single precision, as the game's arithmetic is.
  static constexpr float kPi = 3.14159274f;
  static constexpr float kHalfPi = 1.57079637f;

  Moveable();

  void Move(const engine::Vector3& _newVector, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
            TransformType _transformType, bool _doEulerRotation, const engine::AnimationCurve* _timeCurve,
            bool clearExisting) override;
  void Move(const framework::Marker& _marker, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
            const engine::AnimationCurve* _timeCurve) override;

  bool IsMoving(TransformType transformType) const override;
  // Stops every channel where it is.
  void StopMoving() override;
  void Kill() { StopMoving(); }
  // Writes every running channel's end value in local space, then stops them.
  void EndMovement();

  framework::MoveableData& SaveData(framework::MoveableData& saveData) const;
  void LoadData(const framework::MoveableData& saveData);

 protected:
  void OnCreated() override;
  void OnFrame() override;
  // "Kill" stops it, answered by the class: a handler registered per object cost two
  // allocations for each moveable made.
  bool Takes(std::string_view message) const override;
  void Take(std::string_view message, const std::optional<std::string>& argument) override;

  // The per-frame advance of the running channels, for classes that bring their own update.
  void UpdateMovement();

 private:
  // What a frame of a moving position never reads is kept out of line, behind one pointer made
  // with the first move that needs it (a turn, a scaling, a move to a marker, a custom curve)
  // or with a character to face: the rotation and scale channels, the curves and the
  // character. A plain moveable is then two cache lines, the engine's part and everything a
  // moving frame reads, and a frame pass over many of them reads memory without gaps.
  struct CurveSlot {
    std::unique_ptr<engine::AnimationCurve> curve;
    bool set = false;
    const engine::AnimationCurve* get() const { return set ? curve.get() : nullptr; }
  };
  struct Curves {
    CurveSlot position, rotate, scale;
  };
  struct Extra {
    // The rotation and scale channels run while these are above 0.
    float rotateChangeTime = 0;
    float scaleChangeTime = 0;
    float rotateStartTime = 0;
    MoveMethod rotateMethod = MoveMethod::Linear;
    engine::Vector3 startEulerRotation{0};
    engine::Vector3 endEulerRotation{0};
    engine::Quaternion startRotation = engine::QuaternionIdentity();
    engine::Quaternion endRotation = engine::QuaternionIdentity();
    float scaleStartTime = 0;
    MoveMethod scaleMethod = MoveMethod::Linear;
    engine::Vector3 startScale{0};
    engine::Vector3 endScale{0};
    Curves curves;
    engine::Handle<framework::Character> character;
  };
  // Made on first use; a channel other than the position runs only once it is there.
  Extra& extra() {
    if (!extra_) extra_ = std::make_unique<Extra>();
    return *extra_;
  }
  // Keeps `from` for a custom curve; any other move forgets the channel's curve.
  void KeepCurve(CurveSlot Curves::*channel, MoveMethod method, const engine::AnimationCurve* from);
  const engine::AnimationCurve* CurveOf(CurveSlot Curves::*channel) const {
    return extra_ ? (extra_->curves.*channel).get() : nullptr;
  }

  // The blend parameter of a method for a transition `elapsed` seconds into `changeTime`; the
  // curve is only looked at for a custom curve.
  float BlendParameter(MoveMethod method, float elapsed, float changeTime, CurveSlot Curves::*channel) const {
    if (method == MoveMethod::Linear || method == MoveMethod::Curved) return elapsed / changeTime;
    return EasedParameter(method, elapsed, changeTime, CurveOf(channel));
  }
  static float EasedParameter(MoveMethod method, float elapsed, float changeTime, const engine::AnimationCurve* curve);
  // The running channels' advance, once some channel is known to run.
  void AdvanceChannels();
  // One channel each, in the per-frame order position, rotation, scale.
  void UpdatePosition(float now);
  void UpdateRotation(float now);
  void UpdateScale(float now);
  bool Turning() const { return extra_ && extra_->rotateChangeTime > 0; }
  bool Scaling() const { return extra_ && extra_->scaleChangeTime > 0; }
  void StopTurning() {
    if (extra_) extra_->rotateChangeTime = 0;
  }
  void StopScaling() {
    if (extra_) extra_->scaleChangeTime = 0;
  }
  // Puts the frame hook to sleep while no channel runs, and wakes it when one does.
  void SettleSleep() {
    if (sleeps_) SleepFrames(!(positionChangeTime > 0 || Turning() || Scaling()));
  }
  void RigidBodyGuard();
  void WritePosition(const engine::Vector3& value);
  void WriteRotation(const engine::Vector3& euler, const engine::Quaternion& rotation);
  engine::Vector3 ReadPosition() const;
  engine::Vector3 ReadEuler() const;
  engine::Quaternion ReadRotation() const;

  // The second cache line, all that a frame reads beside the engine's part: the position
  // channel, the game time, where the position is written, and whether the other channels run.
  float positionChangeTime = 0;
  float positionStartTime = 0;
  engine::Vector3 startPosition{0};
  engine::Vector3 endPosition{0};
  bool inWorldSpace = false;
  bool doEulerRotation = false;
  // A plain moveable sleeps while at rest; a class derived from it may do more in its frame.
  bool sleeps_ = false;
  MoveMethod positionMethod = MoveMethod::Linear;
  // The world's game time, which outlives every component of it; set at creation.
  const engine::Time* time_ = nullptr;
  // The object's local position in the world's placements, set with the game time: a moving
  // frame writes it without reading the object.
  engine::Vector3* position_ = nullptr;
  std::unique_ptr<Extra> extra_;
};

}  // namespace tide
