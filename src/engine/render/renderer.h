#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide::engine {

// Draws its scene object. Switching the component off hides it; the frame loop draws nothing
// here, so a renderer is its visible state and nothing more.
class Renderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "Renderer";
  template <class V>
  void Fields(V& v) {
    v("sortingOrder", sortingOrder);
  }

  // The sorting order within the renderer's layer: higher draws in front.
  int sortingOrder = 0;
};

}  // namespace tide::engine
