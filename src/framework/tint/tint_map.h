#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide::framework {

// A texture over a scene whose colour tints the sprites that follow it. One per scene can be
// the scene's default.
class TintMap : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TintMap";
  template <class V>
  void Fields(V& v) {
    v("isDefault", isDefault);
  }

  bool isDefault = false;
};

}  // namespace tide::framework
