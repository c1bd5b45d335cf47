#pragma once

#include "engine/component.h"
#include "framework/variables/variable_list.h"

namespace tide::framework {

// The scene's own variables; lives on the scene's game-engine object.
class LocalVariables : public engine::Component, public VariableList {};

}  // namespace tide::framework
