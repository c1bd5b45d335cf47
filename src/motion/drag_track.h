#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/vectors.h"

namespace tide {

class Draggable;

// A path a draggable object is locked to: here a straight line from `startPoint` to `endPoint`
// in world space, with track value 0 at the start and 1 at the end.
class DragTrack : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "DragTrack";
  template <class V>
  void Fields(V& v) {
    v("startPoint", startPoint);
    v("endPoint", endPoint);
  }

  engine::Vector3 startPoint{0, 0, 0};
  engine::Vector3 endPoint{1, 0, 0};

  // Places the object at `trackValue` along the track.
  void SetPositionAlong(float trackValue, Draggable& draggable) const;
};

}  // namespace tide
