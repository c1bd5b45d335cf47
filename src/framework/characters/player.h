#pragma once

#include "framework/characters/character.h"

namespace tide::framework {

// The character the player controls.
class Player : public Character {};

}  // namespace tide::framework
