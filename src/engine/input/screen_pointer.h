#pragma once

#include <functional>

#include "engine/input/pointer_input.h"
#include "engine/vectors.h"
#include "engine/rect.h"

namespace tide::engine {

struct DrawList;
class World;

// What the pointer does at a screen position.
enum class PointerAction { Press = 0, Move = 1, Release = 2 };

// Where a window's mouse and touches, a timeline and a replay all hand the pointer, so that they
// do the same. A press on a button of the GUI's last pass is the GUI's: its release over the
// same button clicks it in the next pass; a press on a panel of the GUI (a menu's) reaches
// nothing. Anything else goes to the engine's pointer, told which
// object it is over from the last frame's draw list.
class ScreenPointer {
 public:
  void Apply(World& world, const DrawList& list, PointerAction action, const Vector2& at,
             PointerButton button = PointerButton::Primary);
  // Where the last action was.
  Vector2 position() const { return last_; }
  // Which objects the pointer can be over; by default those with a pointer receiver.
  std::function<bool(const SceneObject&)> takesPointer;
  // A press is being held by the GUI.
  bool guiHasPointer() const { return guiPress_; }

 private:
  bool guiPress_ = false;
  bool onPanel_ = false;  // the press held is on a panel, not a button
  Vector2 last_{0, 0};
  Rect guiRect_;
};

}  // namespace tide::engine
