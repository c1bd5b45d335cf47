#pragma once

#include "engine/input/screen_pointer.h"
#include "engine/vectors.h"
#include "window/play_hud.h"

namespace tide::engine {
class World;
}
namespace tide::window {
class GameWindow;
}

namespace tide::play {

class Session;

// The window's side of what the player is shown over the scene (the hover label and cursor,
// subtitles: window/play_hud.h) and of skipping a line: while a subtitle shows, a press on the
// scene or the "." key enters the session as a "skip" (recorded and replayed like any input),
// and that press, its moves and its release go no further. Presses on a menu's buttons still
// reach them, and so, while the game plays on beside its lines (no step waits for one), do
// presses on what can be used.
class PlayerInterface {
 public:
  PlayerInterface(engine::World& world, Session& session, window::GameWindow& window);
  ~PlayerInterface();
  PlayerInterface(const PlayerInterface&) = delete;
  PlayerInterface& operator=(const PlayerInterface&) = delete;

  // A pointer action of the window's before the session has it: true when it is taken here
  // (the buttons but the primary one are all taken: the right one's press puts back the item
  // held).
  bool TakePointer(engine::PointerAction action, const engine::Vector2& at,
                   engine::PointerButton button = engine::PointerButton::Primary);
  // A key the window does not use: true when it is taken here.
  bool TakeKey(int key);
  // After a frame has been drawn: what the pointer is over in its draw list, and the cursor.
  void FrameDrawn();

  const window::PlayHud& hud() const { return hud_; }

 private:
  void Skip();

  engine::World& world_;
  Session& session_;
  window::GameWindow& window_;
  window::PlayHud hud_;
  bool skipping_ = false;  // a press skipped a line: its moves and release are taken too
  engine::Vector2 gamePointer_{0, 0};  // the game's pointer when last seen
};

}  // namespace tide::play
