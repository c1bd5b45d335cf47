#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace tide::engine {

// A 2D outline in its object's plane, in local units.
class PolygonCollider2D : public Component {
 public:
  std::vector<Vector2> points;
};

}  // namespace tide::engine
