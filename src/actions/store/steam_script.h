#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide {

// The Steam edition's start-up component; with no Steam client it has nothing to do.
class SteamScript : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SteamScript";
  template <class V>
  void Fields(V&) {}

 protected:
  void OnFirstFrame() override {}
};

}  // namespace tide
