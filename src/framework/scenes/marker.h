#pragma once

#include "engine/component.h"

namespace tide::framework {

// A position in a scene that steps and characters refer to.
class Marker : public engine::Component {};

}  // namespace tide::framework
