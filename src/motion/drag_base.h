#pragma once

#include "motion/moveable.h"

namespace tide {

// What the player's draggable and pick-up objects share: they can be switched on and off for
// interaction, and know whether the player is holding them.
class DragBase : public Moveable {
 public:
  void TurnOn() { isOn_ = true; }
  void TurnOff() {
    isOn_ = false;
    isHeld = false;
  }
  bool isOn() const { return isOn_; }

  bool isHeld = false;

 protected:
  // Draggable objects bring their own creation step in place of the moveable's.
  void OnCreated() override {}

 private:
  bool isOn_ = true;
};

}  // namespace tide
