#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide {

// The button handler that opens the game's store page (the store settings' "storePage") in the
// system's browser. Only an absolute http or https address is opened, and never through a shell.
class Link : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Link";
  template <class V>
  void Fields(V&) {}

  // False, with a warning, when the address is refused or the system could not open it.
  bool OpenURLsteam();
};

}  // namespace tide
