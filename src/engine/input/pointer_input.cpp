/*
 * Turns pointer positions and buttons into calls on the receivers of interface objects. PointAt
 * sets the object under the pointer, Press remembers it, MoveTo starts or continues a drag on the
 * remembered one, and Release ends the drag. Press and Release look nothing up themselves, so
 * PointAt has to come first.
 */
#include "engine/input/pointer_input.h"

#include "engine/scene_object.h"

namespace tide::engine {

void PointerInput::Send(SceneObject* target, void (PointerReceiver::*event)(PointerEvent&), PointerEvent& data) {
  if (!target || target->destroyPending()) return;
  // A receiver may destroy the target while handling the event; the loop then stops before
  // touching it again.
  Handle<SceneObject> alive(target);
  // By index: a receiver may add components as it handles the event.
  for (std::size_t i = 0; alive && i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    if (c->destroyPending() || !c->isLive()) continue;
    if (auto* receiver = dynamic_cast<PointerReceiver*>(c)) (receiver->*event)(data);
  }
}

void PointerInput::PointAt(SceneObject* object) {
  if (over_.get() == object) return;
  // Set before MakeEvent, which copies over_ into the event.
  over_ = Handle<SceneObject>(object);
  PointerEvent data = MakeEvent();
  Send(object, &PointerReceiver::PointerEntered, data);
}

void PointerInput::Press(PointerButton button) {
  held_[static_cast<int>(button)] = true;
  if (button != PointerButton::Primary) return;
  pressedOn_ = over_;
  PointerEvent data = MakeEvent(button);
  Send(over_.get(), &PointerReceiver::PointerPressed, data);
}

void PointerInput::MoveTo(const Vector2& position) {
  const bool moved = position != position_;
  position_ = position;
  // A repeated position starts no drag, so press and release in place send neither drop nor drag
  // events.
  if (!held_[0] || !moved) return;
  PointerEvent data = MakeEvent();
  if (!dragging_) {
    dragging_ = true;
    dragOn_ = pressedOn_;
    Send(dragOn_.get(), &PointerReceiver::PointerDragBegan, data);
  } else {
    Send(dragOn_.get(), &PointerReceiver::PointerDragged, data);
  }
}

void PointerInput::Release(PointerButton button) {
  held_[static_cast<int>(button)] = false;
  if (button != PointerButton::Primary) return;
  if (dragging_) {
    // Cleared before the sends, so isDragging() is already false for both receivers.
    dragging_ = false;
    PointerEvent data = MakeEvent(button);
    Send(over_.get(), &PointerReceiver::PointerDropped, data);
    Send(dragOn_.get(), &PointerReceiver::PointerDragEnded, data);
    dragOn_.reset();
  }
  pressedOn_.reset();
}

}  // namespace tide::engine
