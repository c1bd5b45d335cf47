#pragma once

#include <string_view>

#include "framework/services/scene_service.h"

namespace tide::framework {

// The scene's walkable areas and how characters find their way over them.
class Navigation : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "Navigation";
  template <class V>
  void Fields(V&) {}
};

}  // namespace tide::framework
