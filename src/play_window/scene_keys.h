#pragma once

struct SDL_KeyboardEvent;

namespace tide::play {

class Session;

// The keyboard in the scene, while no menu shows: Tab (Shift+Tab back) and Down (Up back) move
// the focus over the usable objects on screen, Enter or Space uses the focused one, and Left and
// Right held pan the view. Each enters the session as a "focus" or "pan" event, recorded like a
// click. With a menu up the keys are the menu's (GameWindow picks its buttons).
class SceneKeys {
 public:
  explicit SceneKeys(Session& session) : session_(session) {}
  // True when the key was the scene's.
  bool Key(const SDL_KeyboardEvent& key);

 private:
  void Pan();

  Session& session_;
  bool left_ = false, right_ = false;  // held
  int pan_ = 0;                        // the pan entered last: -1, 0 or 1
};

}  // namespace tide::play
