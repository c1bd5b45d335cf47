#pragma once

#include "framework/services/scene_service.h"

namespace tide::framework {

// The scene's walkable areas and how characters find their way over them.
class Navigation : public SceneService {};

}  // namespace tide::framework
