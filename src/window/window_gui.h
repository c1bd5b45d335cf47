#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/headless_gui.h"
#include "engine/rect.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace tide::window {

// The engine's GUI drawn with Dear ImGui. It records every pass as the headless GUI does, so a
// timeline or a test still clicks by caption; the player clicks with the pointer or picks a
// button with the keyboard. Buttons are drawn beneath Dear ImGui's own windows (the developer
// overlay) and above the scene.
class WindowGui : public engine::HeadlessGui {
 public:
  WindowGui() = default;
  ~WindowGui() override;
  WindowGui(const WindowGui&) = delete;
  WindowGui& operator=(const WindowGui&) = delete;

  // `window` may be null (drawing off screen): the display size is then the renderer's.
  bool Init(SDL_Window* window, SDL_Renderer* renderer);
  void Shutdown();
  bool ready() const { return ready_; }

  void BeginPass() override;
  void EndPass() override;
  bool Button(const engine::Rect& rect, std::string_view caption) override;
  // A menu's panels, texts and pictures (window_menus.cpp).
  void Panel(const engine::Rect& rect) override;
  void Label(const engine::Rect& rect, std::string_view text, float fill = -1) override;
  void Image(const engine::Rect& rect, const engine::Texture& picture) override;

  // Draws what the last pass made; call after the scene has been drawn.
  void Render();

  // Hands an SDL event to Dear ImGui (for its own windows).
  void ProcessEvent(const SDL_Event& event);
  // Whether Dear ImGui's own windows want the pointer (it is over the overlay, say).
  bool overlayWantsPointer() const;

  // The pointer, in screen pixels. A press on a button of the last pass is the GUI's (true), as
  // is its release; a release over the button it went down on clicks it in the next pass.
  void PointerMoved(float x, float y);
  bool PointerPressed(float x, float y);
  bool PointerReleased(float x, float y);
  bool OverButton(float x, float y) const;


  // Drawn after the buttons in every pass while set (the developer overlay).
  std::function<void()> overlay;
  // Whether the platform's host has its own interstitial up (Android, iOS): the window shows it
  // over the whole screen, though only the host can end it.
  std::function<bool()> hostAdShowing;

  // An interstitial's close control shows once it has been up this many passes (three seconds);
  // until then the count down to it.
  static constexpr int kCloseAfterPasses = 180;
  // The caption the desktop back-end's ad button starts with: that button is drawn as an
  // interstitial, its caption (the raw tag) kept for the timeline and tests.
  static constexpr std::string_view kAdCaptionStart = "Orvana Ad: ";

 private:
  const Drawn* ButtonAt(float x, float y) const;
  void DrawInterstitial(const engine::Rect& rect, bool hovered);

  // The pictures' textures, by the engine texture's id; those a pass did not show go.
  struct Picture {
    void* texture = nullptr;  // SDL_Texture
    unsigned revision = 0;
    bool shown = false;
  };
  void DropPictures(bool all);
  std::unordered_map<unsigned long long, Picture> pictures_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool ready_ = false;
  bool inPass_ = false;
  bool rendered_ = false;
  int drawnThisPass_ = 0;
  bool adThisPass_ = false;
  int adPasses_ = 0;  // the passes the interstitial has been up in a row
  float pointerX_ = -1, pointerY_ = -1;
  bool pressed_ = false;
  engine::Rect pressedRect_;
};

}  // namespace tide::window
