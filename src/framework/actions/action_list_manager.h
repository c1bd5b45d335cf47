#pragma once

#include <string_view>

#include "framework/services/scene_service.h"

namespace tide::framework {

// The scene's front to the action-list runner.
class ActionListManager : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "ActionListManager";
  template <class V>
  void Fields(V&) {}
};

}  // namespace tide::framework
