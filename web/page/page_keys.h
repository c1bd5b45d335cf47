#pragma once

#include <string_view>

namespace tide::engine {
class World;
}
namespace tide::play {
class Session;
}

namespace tide::web {

// The page's keys, as the window takes them, each entering the session as the window's does:
// Escape pauses; with no menu up, Tab (Shift+Tab back), Down and Up move the focus over what is
// on screen, Enter or Space uses it, and Left and Right held pan the view; with a menu up the
// arrows, Tab, Enter and Space pick and click its buttons; "." skips the line being spoken;
// F5 saves to slot 1, F9 loads it; F11 and Alt+Enter switch fullscreen.
class PageKeys {
 public:
  PageKeys(engine::World& world, play::Session& session) : world_(world), session_(session) {}

  // `key` is the browser's name of the key ("Tab", "ArrowLeft", "Enter", "Space", "."); a key
  // going down (`down`) or up, held and repeated (`repeat`).
  void Key(std::string_view key, bool down, bool shift, bool alt, bool repeat);

 private:
  void Enter(std::initializer_list<std::string_view> words);
  bool SceneKey(std::string_view key, bool down, bool shift, bool repeat);
  void Pan();

  engine::World& world_;
  play::Session& session_;
  bool left_ = false, right_ = false;  // held
  int pan_ = 0;                        // the pan entered last: -1, 0 or 1
};

}  // namespace tide::web
