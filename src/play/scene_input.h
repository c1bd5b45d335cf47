#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/rect.h"
#include "engine/vectors.h"
#include "publisher/gamepad/orv_joypad_state.h"

namespace tide::engine {
struct DrawList;
class SceneObject;
class World;
}  // namespace tide::engine

namespace tide::play {

// The scene played without a mouse: what the keyboard focuses, how a held pan moves the view,
// and a gamepad's cursor. The session owns one of each and plays what they make through its
// one door, so a replay makes the same again.

// An object the player can use, where the frame drew it.
struct SceneTarget {
  engine::SceneObject* object = nullptr;
  engine::Rect rect;  // all that drew it (its pictures and its region), together
};

// The usable objects (those a click uses) that the list shows with their middle on its screen,
// left to right, and top to bottom where they stand level.
std::vector<SceneTarget> UsableOnScreen(const engine::DrawList& list);

// The keyboard's focus among the usable objects on screen.
class SceneFocus {
 public:
  // A step on (+1) or back (-1), wrapping round; from none, or from one no longer on screen, to
  // the first or the last. The object focused after, nullptr when the screen shows none.
  engine::SceneObject* Move(const engine::DrawList& list, int step);
  // The focused object while the list still shows it on screen.
  std::optional<SceneTarget> Focused(const engine::DrawList& list) const;

 private:
  engine::Handle<engine::SceneObject> focus_;
};

// How fast a held pan moves the view: as a drag of this many screen pixels a second the other
// way would, through the drag camera's own speed, acceleration and limits.
inline constexpr float kPanDragSpeed = 2000;

// A held pan (x right, y down, each -1..1) as the drag the active drag camera reads this frame;
// (0, 0) lets a pan go. False when the active camera is not panned by dragging.
bool HoldPan(engine::World& world, const engine::Vector2& pan);

// A gamepad's cursor over the scene, read each frame from the publisher's joypad record of the
// active pad: the d-pad or the left stick moves it, A presses and releases where it is, the
// right stick or the shoulder buttons pan the view. It shows once it has been moved; while a
// menu shows (or has just shown, for the pad's press that closed it) the pad is the menu's.
// Axes count in hundredths, as a recording keeps them, so a replay moves it the same.
class PadCursor {
 public:
  static constexpr float kSpeed = 720;  // screen pixels a second, the stick full over
  static constexpr float kDeadZone = 0.2f;

  // One frame of `pad`, `seconds` after the last: the events it makes, as the words of
  // timeline events ("move 652 360", "press 652 360", "release", "pan 1 0"), in order.
  std::vector<std::vector<std::string>> Frame(const OrvJoypadState& pad, bool menuShows, float seconds,
                                              float screenWidth, float screenHeight);
  // The pointer moved some other way: the cursor hides until the pad moves it again.
  void Hide() { shown_ = false; }
  bool shown() const { return shown_; }
  engine::Vector2 position() const { return at_; }

 private:
  bool shown_ = false;
  bool placed_ = false;
  bool pressed_ = false;
  bool menuBefore_ = false;
  engine::Vector2 at_{0, 0};
  engine::Vector2 pan_{0, 0};
};

}  // namespace tide::play
