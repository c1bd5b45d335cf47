#pragma once

#include "engine/vectors.h"
#include "engine/object.h"

namespace tide::engine {

class SceneObject;

enum class PointerButton { Primary = 0, Secondary = 1, Middle = 2 };

// One event of the interface event system: where the pointer is, which button, and the object
// under it.
struct PointerEvent {
  Vector2 position{0, 0};
  PointerButton button = PointerButton::Primary;
  Handle<SceneObject> over;  // the interface object under the pointer; empty over nothing
};

// A component on an interface object that takes the pointer's events there. Each has a
// do-nothing default; a receiver overrides the events it cares about.
class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual void PointerPressed(PointerEvent&) {}
  virtual void PointerEntered(PointerEvent&) {}
  virtual void PointerDragBegan(PointerEvent&) {}
  virtual void PointerDragged(PointerEvent&) {}
  virtual void PointerDragEnded(PointerEvent&) {}
  // Something dragged was let go over this object.
  virtual void PointerDropped(PointerEvent&) {}
};

// Touches, mouse buttons and the pointer, and the interface event system that turns them into
// events on interface objects. The runner and tests script it; a platform layer would feed it.
class PointerInput {
 public:
  int touchCount() const { return touchCount_; }
  void touchCount(int count) { touchCount_ = count < 0 ? 0 : count; }
  bool mouseHeld(PointerButton button = PointerButton::Primary) const { return held_[static_cast<int>(button)]; }
  Vector2 position() const { return position_; }
  SceneObject* over() const { return over_.get(); }
  bool isDragging() const { return dragging_; }

  // A new event of the current event system at the pointer.
  PointerEvent MakeEvent(PointerButton button = PointerButton::Primary) const {
    return PointerEvent{position_, button, over_};
  }

  // The interface object under the pointer changes; a new one gets a pointer-entered event.
  void PointAt(SceneObject* object);
  // The button goes down over whatever the pointer is on.
  void Press(PointerButton button = PointerButton::Primary);
  // Moving with the primary button held starts a drag on the object it went down on.
  void MoveTo(const Vector2& position);
  // Ends a drag: what is under the pointer gets the drop, the drag's own object its end.
  void Release(PointerButton button = PointerButton::Primary);

 private:
  void Send(SceneObject* target, void (PointerReceiver::*event)(PointerEvent&), PointerEvent& data);

  int touchCount_ = 0;
  bool held_[3] = {false, false, false};
  Vector2 position_{0, 0};
  Handle<SceneObject> over_;
  Handle<SceneObject> pressedOn_;
  Handle<SceneObject> dragOn_;
  bool dragging_ = false;
};

}  // namespace tide::engine
