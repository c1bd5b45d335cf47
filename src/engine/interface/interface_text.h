#pragma once

#include <string>

#include "engine/component.h"

namespace tide::engine {

// The engine's standard text element of an interface.
class InterfaceText : public Component {
 public:
  std::string text;
};

}  // namespace tide::engine
