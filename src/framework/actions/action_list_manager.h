#pragma once

#include "framework/services/scene_service.h"

namespace tide::framework {

// The scene's front to the action-list runner.
class ActionListManager : public SceneService {};

}  // namespace tide::framework
