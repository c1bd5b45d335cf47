#pragma once

#include <string_view>

#include "framework/services/scene_service.h"

namespace tide::framework {

// Timed button presses that the game asks of the player.
class QuickTimeEvents : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "QuickTimeEvents";
  template <class V>
  void Fields(V&) {}
};

}  // namespace tide::framework
