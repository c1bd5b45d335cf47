#include "window/game_window.h"

#include <SDL.h>
#include <imgui.h>

#include <string_view>

#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/input/pointer_input.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "framework/camera/view_camera.h"
#include "framework/input/clickable.h"
#include "window/window_gui.h"

namespace tide::window {

namespace {

// With no display SDL falls back to drivers that show nothing, and a window there would play
// unseen. They stand when SDL_VIDEODRIVER names one: whoever set it asked for them.
bool ShowsWindows(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  const std::string_view name = driver ? driver : "";
  return name != "offscreen" && name != "dummy";
}

}  // namespace

GameWindow::GameWindow(engine::World& world) : world_(world), overlay_(world) {
  pointer_.takesPointer = framework::TakesClicks;
}

GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open(const WindowOptions& options, std::string* error) {
  Close();
  const int width = world_.screen().width, height = world_.screen().height;
  if (options.offscreen) {
    if (!drawer_.OpenOffscreen(width, height, error)) return false;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
    videoStarted_ = true;
    if (!ShowsWindows(SDL_GetCurrentVideoDriver())) {
      if (error)
        *error = std::string("there is no display SDL can open (it found only its \"") + SDL_GetCurrentVideoDriver() +
                 "\" video driver, which shows nothing)";
      Close();
      return false;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
      if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
      Close();
      return false;
    }
    if (!drawer_.OpenOnWindow(window_, options.software, error)) {
      Close();
      return false;
    }
    // The game speaks in its screen's pixels whatever the window's are; SDL scales the drawing
    // and turns the mouse's positions back into them.
    SDL_RenderSetLogicalSize(drawer_.renderer(), width, height);
    pixelArt_ = options.pixelArt;
    FitToWindow();
  }
  auto gui = std::make_unique<WindowGui>();
  if (!gui->Init(window_, drawer_.renderer())) {
    if (error) *error = "cannot start Dear ImGui";
    Close();
    return false;
  }
  gui->overlay = [this] {
    if (interfaceLayer) interfaceLayer();
    if (sceneMarks) DrawSceneMarks(sceneMarks());
    overlay_.Draw();
    if (quitAsked_) {
      const char* prompt = "Press Escape again to quit";
      const ImVec2 size = ImGui::CalcTextSize(prompt);
      const ImVec2 at((static_cast<float>(world_.screen().width) - size.x) / 2, 24);
      ImDrawList* draw = ImGui::GetForegroundDrawList();
      draw->AddRectFilled(ImVec2(at.x - 12, at.y - 8), ImVec2(at.x + size.x + 12, at.y + size.y + 8),
                          IM_COL32(20, 24, 36, 230), 6);
      draw->AddText(at, IM_COL32(240, 240, 240, 255), prompt);
    }
  };
  gui_ = gui.get();
  world_.gui().backend(std::move(gui));
  if (options.sound && !options.offscreen) {
    std::string why;
    if (!sound_.Open(&why)) world_.log().Warning("The window plays no sound: " + why);
  }
  lastPresent_ = SDL_GetPerformanceCounter();
  return true;
}

void GameWindow::Close() {
  sound_.Close();
  if (gui_) {
    // The GUI goes back to the headless one; Dear ImGui stops while its renderer still exists.
    world_.gui().backend(std::make_unique<engine::HeadlessGui>());
    gui_ = nullptr;
  }
  // The renderer was made for the window, so it goes before the window does.
  drawer_.Close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

void GameWindow::FitToWindow() {
  if (!window_ || !drawer_.renderer()) return;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(drawer_.renderer(), &outW, &outH);
  const bool whole = pixelArt_ && outW >= world_.screen().width && outH >= world_.screen().height;
  SDL_RenderSetIntegerScale(drawer_.renderer(), whole ? SDL_TRUE : SDL_FALSE);
  // Setting the size again puts back the letterboxed viewport, which Dear ImGui's drawing
  // leaves as the whole window.
  SDL_RenderSetLogicalSize(drawer_.renderer(), world_.screen().width, world_.screen().height);
}

void GameWindow::Pointer(engine::PointerAction action, const engine::Vector2& at, engine::PointerButton button) {
  if (gui_) gui_->PointerMoved(at.x, at.y);
  // What the developer overlay is over is the overlay's: a press there, and the moves and the
  // release that follow it, never reach the game.
  if (action == engine::PointerAction::Press && overlay_.Covers(at.x, at.y)) {
    overlayPress_ = true;
    return;
  }
  if (overlayPress_) {
    if (action == engine::PointerAction::Release) overlayPress_ = false;
    return;
  }
  if (onPointer) {
    onPointer(action, at, button);
    return;
  }
  // A system lock step can lock the cursor: the game then gets nothing of the pointer.
  if (framework::CursorLocked(world_)) return;
  // A release that ends a press on a GUI button is the GUI's, like the press.
  const bool guiHeld = pointer_.guiHasPointer();
  pointer_.Apply(world_, list_, action, at, button);
  if (button != engine::PointerButton::Primary) return;
  if (action == engine::PointerAction::Press && !pointer_.guiHasPointer()) clicks_.Pressed(world_.pointer().over());
  if (action == engine::PointerAction::Release && !guiHeld)
    if (engine::SceneObject* on = clicks_.Released(world_.pointer().over())) framework::Click(*on);
}

void GameWindow::Choose(const char* how) {
  if (onChoose) {
    onChoose(how);
    return;
  }
  const std::string_view what = how;
  if (what == "click") {
    gui_->ClickFocused();
  } else {
    gui_->MoveFocus(what == "back" ? -1 : 1);
  }
}

bool GameWindow::PumpEvents() {
  bool quit = false;
  frameStart_ = SDL_GetPerformanceCounter();
  if (!window_) return true;
  SDL_PumpEvents();
  SDL_Event batch[32];
  // Everything but the joystick and controller range, which the gamepad layer takes itself.
  const Uint32 ranges[2][2] = {{SDL_FIRSTEVENT, SDL_JOYAXISMOTION - 1}, {SDL_FINGERDOWN, SDL_LASTEVENT}};
  for (const auto& range : ranges) {
    for (;;) {
      const int n = SDL_PeepEvents(batch, 32, SDL_GETEVENT, range[0], range[1]);
      for (int i = 0; i < n; ++i) Handle(batch[i], quit);
      if (n < 32) break;
    }
  }
  return !quit;
}

namespace {

engine::PointerButton ButtonOf(Uint8 button) {
  if (button == SDL_BUTTON_RIGHT) return engine::PointerButton::Secondary;
  if (button == SDL_BUTTON_MIDDLE) return engine::PointerButton::Middle;
  return engine::PointerButton::Primary;
}

}  // namespace

void GameWindow::Handle(const SDL_Event& event, bool& quit) {
  if (gui_) gui_->ProcessEvent(event);
  const auto screenW = static_cast<float>(world_.screen().width);
  const auto screenH = static_cast<float>(world_.screen().height);
  switch (event.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitToWindow();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A touch also arrives as the mouse; it is taken as the touch alone. SDL has given the
      // position in the screen's pixels, whatever the window's scale.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      Pointer(engine::PointerAction::Press, {event.button.x, event.button.y}, ButtonOf(event.button.button));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Pointer(engine::PointerAction::Move, {event.motion.x, event.motion.y});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      Pointer(engine::PointerAction::Release, {event.button.x, event.button.y}, ButtonOf(event.button.button));
      break;
    case SDL_FINGERDOWN:
      if (finger_ >= 0) break;
      finger_ = event.tfinger.fingerId;
      world_.pointer().touchCount(1);
      Pointer(engine::PointerAction::Press, {event.tfinger.x * screenW, event.tfinger.y * screenH});
      break;
    case SDL_FINGERMOTION:
      if (event.tfinger.fingerId != finger_) break;
      Pointer(engine::PointerAction::Move, {event.tfinger.x * screenW, event.tfinger.y * screenH});
      break;
    case SDL_FINGERUP:
      if (event.tfinger.fingerId != finger_) break;
      finger_ = -1;
      Pointer(engine::PointerAction::Release, {event.tfinger.x * screenW, event.tfinger.y * screenH});
      world_.pointer().touchCount(0);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool back = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      if (key != SDLK_ESCAPE) quitAsked_ = false;
      if (key == SDLK_F1) {
        overlay_.visible = !overlay_.visible;
      } else if (key == SDLK_ESCAPE && onEscape) {
        onEscape();
      } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT)) {
        if (onKey) onKey(SDLK_F11);
      } else if (key == SDLK_ESCAPE) {
        // Not at once: a player reaching for a menu is asked first, and a second Escape within
        // three seconds closes the window.
        const Uint64 now = SDL_GetPerformanceCounter();
        if (quitAsked_ && now - quitAskedAt_ < 3 * SDL_GetPerformanceFrequency()) {
          quit = true;
        } else {
          quitAsked_ = true;
          quitAskedAt_ = now;
        }
      } else if (onSceneKey && onSceneKey(event.key)) {
      } else if (!gui_) {
      } else if (key == SDLK_DOWN || key == SDLK_RIGHT || (key == SDLK_TAB && !back)) {
        Choose("next");
      } else if (key == SDLK_UP || key == SDLK_LEFT || (key == SDLK_TAB && back)) {
        Choose("back");
      } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) {
        Choose("click");
      } else if (onKey) {
        onKey(key);
      }
      break;
    }
    case SDL_KEYUP:
      if (onSceneKey && event.key.keysym.sym != SDLK_F1 && event.key.keysym.sym != SDLK_ESCAPE) onSceneKey(event.key);
      break;
    default: break;
  }
}

void GameWindow::Present(float seconds, Picture* capture) {
  builder_.Build(world_, framework::ViewCamera(world_), list_, framework::OwnViewCamera);
  Present(list_, seconds, capture);
}

void GameWindow::Present(const engine::DrawList& list, float seconds, Picture* capture) {
  FitToWindow();
  drawer_.Draw(list);
  if (gui_) gui_->Render();
  if (capture) drawer_.ReadPixels(*capture);
  drawer_.Present();
  sound_.Frame(world_, seconds);
  // The work of the frame (its events, its step and its drawing), not the wait for the next
  // one that pacing adds.
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 began = frameStart_ ? frameStart_ : lastPresent_;
  overlay_.FrameTook(static_cast<float>(now - began) / static_cast<float>(SDL_GetPerformanceFrequency()));
  lastPresent_ = now;
  frameStart_ = 0;
}

}  // namespace tide::window
