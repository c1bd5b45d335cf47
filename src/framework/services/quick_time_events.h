#pragma once

#include "framework/services/scene_service.h"

namespace tide::framework {

// Timed button presses that the game asks of the player.
class QuickTimeEvents : public SceneService {};

}  // namespace tide::framework
