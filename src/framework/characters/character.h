#pragma once

#include "engine/component.h"

namespace tide::framework {

// A character of the game: the player or anyone who speaks.
class Character : public engine::Component {
 public:
  float speechVolume = 1.0f;
};

}  // namespace tide::framework
