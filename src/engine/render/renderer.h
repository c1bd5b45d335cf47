#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide::engine {

// Draws its scene object. Switching the component off hides it. The frame loop draws nothing
// itself: after a frame, the draw list reads the renderers of the open scenes.
class Renderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "Renderer";
  template <class V>
  void Fields(V& v) {
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
  }

  // Which sorting layer the renderer draws in: higher layers draw in front of lower ones.
  int sortingLayer = 0;
  // The sorting order within the renderer's layer: higher draws in front.
  int sortingOrder = 0;
};

}  // namespace tide::engine
