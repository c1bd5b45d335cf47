#pragma once

#include "engine/component.h"

namespace tide::framework {

// The framework's menus during play.
class PlayerMenus : public engine::Component {
 public:
  // While set, the game cannot be saved.
  bool lockSave = false;
};

}  // namespace tide::framework
