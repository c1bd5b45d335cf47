#pragma once

#include <string_view>

#include "engine/component.h"
#include "framework/variables/variable_list.h"

namespace tide::framework {

// The scene's own variables; lives on the scene's game-engine object.
class LocalVariables : public engine::Component, public VariableList {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  static constexpr std::string_view kTypeName = "LocalVariables";
  template <class V>
  void Fields(V&) {}
};

}  // namespace tide::framework
