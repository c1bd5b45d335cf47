#pragma once

#include "engine/component.h"

namespace tide {

// The button handler that opens the game's store page (the store settings' "storePage") in the
// system's browser. Only an absolute http or https address is opened, and never through a shell.
class Link : public engine::Component {
 public:
  // False, with a warning, when the address is refused or the system could not open it.
  bool OpenURLsteam();
};

}  // namespace tide
