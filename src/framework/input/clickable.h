#pragma once

#include "engine/object.h"
#include "engine/scene_object.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

// What a click on a scene object does: the player uses what is there. A component that a
// click can use says so by deriving from Clickable, beside engine::Component; the framework's
// own are the hotspot, the conversation and the action list, and the system's add theirs (a
// menu link, a store page link). Where an object has several, one use is made, the first kind
// in this order.
enum class ClickUse {
  ByThePress,    // used by the press itself (a hotspot): the click has no more to do
  MenuElement,   // clicks an element of a menu
  Conversation,  // starts a conversation
  ActionList,    // runs a list
  Other,
};

class Clickable {
 public:
  virtual ~Clickable() = default;
  virtual ClickUse clickUse() const = 0;
  // The click: uses the component as the player would.
  virtual void Clicked() = 0;
};

// Whether the pointer can be over the object at all: something there takes a click, or the
// pointer itself (engine::PointerReceiver). A switched-off object takes none.
bool TakesClicks(const engine::SceneObject& object);

// Uses the object as a click on it does; false when nothing there can be used (as on a
// switched-off object).
bool Click(engine::SceneObject& object);

// Whether a system lock step has switched the cursor system off: every path of the player's
// pointer (the window's, the timeline's) then hands nothing to the game, no press, move,
// release or click, until it is switched on again.
bool CursorLocked(engine::World& world);

// A press and a release on the same object are a click on it, wherever the pointer went
// between. Holds the object pressed as a handle, so one destroyed meanwhile is no click.
class ClickTracker {
 public:
  void Pressed(engine::SceneObject* on) {
    pressed_ = on ? engine::Handle<engine::SceneObject>(*on) : engine::Handle<engine::SceneObject>();
  }
  // The object clicked when the release is over the one pressed; nullptr otherwise.
  engine::SceneObject* Released(const engine::SceneObject* over) {
    engine::SceneObject* on = pressed_.get();
    pressed_.reset();
    // One switched off meanwhile (the press took it) is no click either.
    return on && on == over && on->onInTree() ? on : nullptr;
  }

 private:
  engine::Handle<engine::SceneObject> pressed_;
};

}  // namespace tide::framework
