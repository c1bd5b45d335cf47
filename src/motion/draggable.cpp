/*
 * Moves a draggable along its track without the player, one step per frame. AutoMoveAlongTrack
 * only records the run; OnFrame advances trackValue and has the track place the object, until
 * StopAutoMove ends it.
 */
#include "motion/draggable.h"

#include <cmath>

#include "engine/world.h"

namespace tide {

void DragTrack::SetPositionAlong(float trackValue, Draggable& draggable) const {
  draggable.sceneObject().transform().position(engine::Lerp(startPoint, endPoint, trackValue));
}

void Draggable::AutoMoveAlongTrack(float target, float speed) {
  autoTarget_ = target;
  autoSpeed_ = speed;
  autoMoving_ = true;
}

void Draggable::StopAutoMove(bool snapToTarget) {
  if (autoMoving_ && snapToTarget) {
    trackValue = autoTarget_;
    if (DragTrack* t = track.get()) t->SetPositionAlong(trackValue, *this);
  }
  autoMoving_ = false;
}

void Draggable::OnFrame() {
  Moveable::UpdateMovement();
  if (!autoMoving_) return;
  const float step = autoSpeed_ * world().time().frameTime();
  const float gap = autoTarget_ - trackValue;
  // With a gap of 0.05 and a step of 0.1 a full step would overshoot, so the run lands on the
  // target.
  if (std::abs(gap) <= step) {
    StopAutoMove(true);
    return;
  }
  trackValue += gap > 0 ? step : -step;
  if (DragTrack* t = track.get()) t->SetPositionAlong(trackValue, *this);
}

}  // namespace tide
