#pragma once

#include "engine/component.h"

namespace tide::framework {

// A texture over a scene whose colour tints the sprites that follow it. One per scene can be
// the scene's default.
class TintMap : public engine::Component {
 public:
  bool isDefault = false;
};

}  // namespace tide::framework
