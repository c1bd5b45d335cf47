#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/screen_pointer.h"
#include "engine/render/draw_list.h"
#include "framework/input/clickable.h"
#include "window/developer_overlay.h"
#include "window/drawer.h"
#include "window/png_file.h"
#include "window/scene_marks.h"
#include "window/sound_out.h"

struct SDL_Window;
struct SDL_KeyboardEvent;
union SDL_Event;

namespace tide::engine {
class World;
}

namespace tide::window {

class WindowGui;

struct WindowOptions {
  std::string title = "Tidewater";
  // No window at all: draw onto a surface in memory with SDL's software renderer, which needs
  // no display and no video driver.
  bool offscreen = false;
  // SDL's software renderer even where a GPU is.
  bool software = false;
  // Play the sources' sound through SDL audio; silent without a device.
  bool sound = true;
  // The game's pictures are pixel art: a window big enough for a whole multiple of the screen
  // is scaled by one, so every pixel of the art stays square and sharp.
  bool pixelArt = true;
};

// A window onto a world: the SDL window and its drawer, the Dear ImGui GUI in place of the
// headless one, the window's events as pointer and keyboard input, and sound. The runner links
// it; the engine and the framework know nothing of it.
//
// A frame: PumpEvents, then the world's Step, then Present.
class GameWindow {
 public:
  explicit GameWindow(engine::World& world);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // The window, or the surface, is the size of the world's screen.
  bool Open(const WindowOptions& options, std::string* error);
  void Close();

  // Takes the window's events (leaving the controllers' to the gamepad layer): the mouse and
  // the first touch become the pointer, the keyboard picks and clicks GUI buttons, F1 shows
  // the developer overlay. False once the player has closed the window.
  bool PumpEvents();
  // After the frame: builds the draw list through the camera the player sees through, draws it
  // and the GUI over it, keeps a copy of the picture in `capture` when given, and shows it.
  // `seconds` is the frame's game time, for the sound.
  void Present(float seconds, Picture* capture = nullptr);
  // The same with a draw list already built for the frame (a session's), which is drawn instead.
  void Present(const engine::DrawList& list, float seconds, Picture* capture = nullptr);

  const engine::DrawList& drawList() const { return list_; }
  DeveloperOverlay& overlay() { return overlay_; }
  WindowGui* gui() const { return gui_; }
  Drawer& drawer() { return drawer_; }
  SoundOut& sound() { return sound_; }

  // Where the window's pointer actions go instead of straight to the game, when set: a session
  // that records them and plays them through its own screen pointer.
  std::function<void(engine::PointerAction, const engine::Vector2&, engine::PointerButton)> onPointer;
  // Where the keyboard's picks among the menu's buttons go instead of straight to the GUI, when
  // set ("next", "back" or "click"): a session that records them as it records clicks.
  std::function<void(const char* how)> onChoose;
  // Keys the window itself does not use (it uses F1 and those that pick GUI buttons), by SDL
  // key code.
  std::function<void(int key)> onKey;
  // Keys offered to the scene first, going down and coming up (all but F1 and Escape): true
  // when the scene took the key, which then picks no GUI button.
  std::function<bool(const SDL_KeyboardEvent& key)> onSceneKey;
  // What to show over the scene for a player without a mouse, asked each frame.
  std::function<SceneMarks()> sceneMarks;
  // Where Escape goes, when set (a session's pause menu), instead of asking before it quits.
  std::function<void()> onEscape;
  // The window filling the screen, or back as it was (window_menus.cpp). F11 and Alt+Enter
  // reach onKey as F11.
  void Fullscreen(bool on);
  bool fullscreen() const;
  // Drawn over the scene and the menus in every GUI pass, beneath the developer overlay, when
  // set: what the player is shown of the game (labels, subtitles).
  std::function<void()> interfaceLayer;
  // Hands a pointer action to the game as the window does: a press and release on one object
  // use it by the framework's click rules (framework/input/clickable.h).
  void Pointer(engine::PointerAction action, const engine::Vector2& at,
               engine::PointerButton button = engine::PointerButton::Primary);

 private:
  void Handle(const SDL_Event& event, bool& quit);
  // The screen scaled into the window as it now is: letterboxed, by whole steps for pixel art.
  void FitToWindow();
  void Choose(const char* how);

  engine::World& world_;
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  Drawer drawer_;
  WindowGui* gui_ = nullptr;  // owned by the world's GUI while open
  SoundOut sound_;
  DeveloperOverlay overlay_;
  engine::DrawListBuilder builder_;
  engine::DrawList list_;
  engine::ScreenPointer pointer_;
  framework::ClickTracker clicks_;
  long long finger_ = -1;  // the touch that drives the pointer
  bool pixelArt_ = true;
  bool overlayPress_ = false;  // a press went to the developer overlay: its moves and release too
  bool quitAsked_ = false;     // Escape once: a second one closes the window
  unsigned long long quitAskedAt_ = 0;
  unsigned long long frameStart_ = 0;
  unsigned long long lastPresent_ = 0;
};

}  // namespace tide::window
