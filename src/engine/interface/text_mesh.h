#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace tide::engine {

// Text drawn in the world, on its object's plane.
class TextMesh : public Component {
 public:
  static constexpr std::string_view kTypeName = "TextMesh";
  template <class V>
  void Fields(V& v) {
    v("text", text);
  }

  std::string text;
};

}  // namespace tide::engine
