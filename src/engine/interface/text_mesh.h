#pragma once

#include <string>

#include "engine/component.h"

namespace tide::engine {

// Text drawn in the world, on its object's plane.
class TextMesh : public Component {
 public:
  std::string text;
};

}  // namespace tide::engine
