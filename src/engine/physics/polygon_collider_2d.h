#pragma once

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/vectors.h"

namespace tide::engine {

// A 2D outline in its object's plane, in local units.
class PolygonCollider2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "PolygonCollider2D";
  template <class V>
  void Fields(V& v) {
    v("points", points);
  }

  std::vector<Vector2> points;
};

}  // namespace tide::engine
