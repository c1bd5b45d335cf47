#pragma once

#include <string_view>

#include "framework/services/scene_service.h"

namespace tide::framework {

// Turns the player's input into the player character's movement.
class PlayerMovement : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "PlayerMovement";
  template <class V>
  void Fields(V&) {}
};

}  // namespace tide::framework
