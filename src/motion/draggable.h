#pragma once

#include <string_view>

#include "engine/object.h"
#include "motion/drag_base.h"
#include "motion/drag_track.h"

namespace tide {

// An object the player drags: freely, or locked to a track along which it has a position (its
// track value) and a count of full turns. It can also move along the track by itself.
class Draggable : public DragBase {
 public:
  // isHeld is the player's hold, not a setting.
  static constexpr std::string_view kTypeName = "Draggable";
  template <class V>
  void Fields(V& v) {
    Moveable::Fields(v);
    v("dragMode", dragMode, {"LockToTrack", "MoveAlongPlane", "RotateOnly"});
    v("track", track);
    v("trackValue", trackValue);
    v("revolutions", revolutions);
  }

  enum class DragMode { LockToTrack, MoveAlongPlane, RotateOnly };

  DragMode dragMode = DragMode::LockToTrack;
  engine::Handle<DragTrack> track;
  float trackValue = 0;
  int revolutions = 0;

  // Moves along the track by itself towards `target`, at `speed` track values a second.
  void AutoMoveAlongTrack(float target, float speed);
  bool isAutoMoving() const { return autoMoving_; }
  // Stops the automatic movement, at its target when `snapToTarget`.
  void StopAutoMove(bool snapToTarget);

 protected:
  void OnFrame() override;

 private:
  bool autoMoving_ = false;
  float autoTarget_ = 0;
  float autoSpeed_ = 0;
};

}  // namespace tide
