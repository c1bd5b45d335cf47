#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/vectors.h"
#include "framework/input/hover.h"

struct SDL_Cursor;

namespace tide::engine {
class World;
}

namespace tide::window {

class WindowGui;

// What the window shows over the scene for the player, beyond the scene and the menus: the
// label of what the pointer is over and the cursor that says it can be used, the subtitles of
// the lines being spoken, and the inventory bar's tab caption. It reads the framework
// (framework/input/hover.h, framework/characters/subtitles.h) and draws with Dear ImGui in the
// GUI's pass; it changes nothing in the game.
class PlayHud {
 public:
  explicit PlayHud(engine::World& world) : world_(world) {}
  ~PlayHud();
  PlayHud(const PlayHud&) = delete;
  PlayHud& operator=(const PlayHud&) = delete;

  // Where the player's pointer is, in screen pixels; until told, there is none (a screenshot).
  void PointerAt(const engine::Vector2& at) {
    pointer_ = at;
    hasPointer_ = true;
  }
  void PointerGone() { hasPointer_ = false; }

  // Works out what the pointer is over in the frame's draw list; then, inside the GUI's pass,
  // Draw draws it. `gui` tells whether a menu's button is under the pointer (its own caption
  // names it).
  void Update(const engine::DrawList& list, const WindowGui* gui);
  void Draw(const WindowGui* gui);
  // Sets the system cursor to the hand over what can be used, the arrow elsewhere (a window
  // only: SDL's video must be up).
  void ApplyCursor();

  const framework::Hover& hover() const { return hover_; }
  bool overButton() const { return overButton_; }
  // The cursor shows that a click there uses something.
  bool handCursor() const { return hasPointer_ && (hover_.usable || overButton_); }

  // Sizes of the texts, in screen pixels.
  static constexpr float kLabelSize = 20;
  static constexpr float kSubtitleSize = 24;

 private:
  engine::World& world_;
  engine::Vector2 pointer_{0, 0};
  bool hasPointer_ = false;
  framework::Hover hover_;
  bool overButton_ = false;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  int shown_ = -1;  // the cursor set last: 0 the arrow, 1 the hand
};

}  // namespace tide::window
