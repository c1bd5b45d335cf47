#pragma once

#include <string_view>

#include "framework/characters/character.h"

namespace tide::framework {

// The character the player controls.
class Player : public Character {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  static constexpr std::string_view kTypeName = "Player";
};

}  // namespace tide::framework
