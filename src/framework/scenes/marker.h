#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide::framework {

// A position in a scene that steps and characters refer to.
class Marker : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Marker";
  template <class V>
  void Fields(V&) {}
};

}  // namespace tide::framework
