#pragma once

#include "engine/component.h"

namespace tide::framework {

// A camera the main camera can follow.
class GameCamera : public engine::Component {};

}  // namespace tide::framework
