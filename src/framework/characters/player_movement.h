#pragma once

#include "framework/services/scene_service.h"

namespace tide::framework {

// Turns the player's input into the player character's movement.
class PlayerMovement : public SceneService {};

}  // namespace tide::framework
