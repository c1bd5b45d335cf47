#pragma once

#include "engine/component.h"

namespace tide {

// The Steam edition's start-up component; with no Steam client it has nothing to do.
class SteamScript : public engine::Component {
 protected:
  void OnFirstFrame() override {}
};

}  // namespace tide
