#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace tide::engine {

// The engine's standard text element of an interface.
class InterfaceText : public Component {
 public:
  static constexpr std::string_view kTypeName = "InterfaceText";
  template <class V>
  void Fields(V& v) {
    v("text", text);
  }

  std::string text;
};

}  // namespace tide::engine
