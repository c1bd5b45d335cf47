#include "play_window/scene_keys.h"

#include <SDL_events.h>

#include "play/session.h"

namespace tide::play {

bool SceneKeys::Key(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_LEFT || code == SDLK_RIGHT) {
    // A pan held is let go whatever shows by then; a new one starts only in the scene.
    if (down && !key.repeat && session_.menuShows()) return false;
    if (!key.repeat) (code == SDLK_LEFT ? left_ : right_) = down;
    Pan();
    return true;
  }
  if (!down || session_.menuShows()) return false;
  const char* how = nullptr;
  if (code == SDLK_TAB) how = (key.keysym.mod & KMOD_SHIFT) ? "back" : "next";
  if (code == SDLK_DOWN) how = "next";
  if (code == SDLK_UP) how = "back";
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_SPACE) {
    if (key.repeat) return true;  // one use a press, however long it is held
    how = "use";
  }
  if (!how) return false;
  session_.Enter(TimelineEvent{session_.frame(), {"focus", how}}, InputFrom::Window);
  return true;
}

void SceneKeys::Pan() {
  // Both held pan nowhere.
  const int now = left_ == right_ ? 0 : (right_ ? 1 : -1);
  if (now == pan_) return;
  pan_ = now;
  session_.Enter(TimelineEvent{session_.frame(), {"pan", std::to_string(now), "0"}}, InputFrom::Window);
}

}  // namespace tide::play
