#include "window/window_gui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <string>

namespace tide::window {

WindowGui::~WindowGui() { Shutdown(); }

bool WindowGui::Init(SDL_Window* window, SDL_Renderer* renderer) {
  Shutdown();
  if (!renderer) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // The keyboard and gamepads belong to the game's menus and the gamepad layer.
  io.ConfigFlags &= ~(ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad);
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  window_ = window;
  renderer_ = renderer;
  // Each failure undoes the steps before it by hand, because Shutdown does nothing until ready_ is
  // set.
  if (window && !ImGui_ImplSDL2_InitForSDLRenderer(window)) {
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplSDLRenderer_Init(renderer)) {
    if (window) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

void WindowGui::Shutdown() {
  if (!ready_) return;
  DropPictures(true);
  if (inPass_) ImGui::EndFrame();
  inPass_ = false;
  ImGui_ImplSDLRenderer_Shutdown();
  if (window_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
  window_ = nullptr;
  renderer_ = nullptr;
}

void WindowGui::BeginPass() {
  HeadlessGui::BeginPass();
  drawnThisPass_ = 0;
  adThisPass_ = false;
  if (!ready_ || inPass_) return;
  ImGui_ImplSDLRenderer_NewFrame();
  if (window_) {
    ImGui_ImplSDL2_NewFrame();
    // Dear ImGui's SDL backend reads the mouse in the window's pixels (and from the desktop's
    // when it can); the overlay is drawn in the screen's, so it is told where the pointer is in
    // those, as the window's events gave it.
    if (pointerX_ >= 0) ImGui::GetIO().MousePos = ImVec2(pointerX_, pointerY_);
  } else {
    ImGuiIO& io = ImGui::GetIO();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DeltaTime = 1.0f / 60.0f;
  }
  // Whatever the window's pixels, the GUI speaks in the game's screen pixels.
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  if (lw > 0 && lh > 0) ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(lw), static_cast<float>(lh));
  ImGui::NewFrame();
  inPass_ = true;
}

bool WindowGui::Button(const engine::Rect& rect, std::string_view caption) {
  const bool clicked = HeadlessGui::Button(rect, caption);
  const int index = drawnThisPass_++;
  if (!inPass_) return clicked;
  const bool hovered = rect.Contains(pointerX_, pointerY_);
  if (caption.starts_with(kAdCaptionStart)) {
    DrawInterstitial(rect, hovered);
    return clicked;
  }
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 from(rect.x, rect.y), to(rect.x + rect.width, rect.y + rect.height);
  const bool picked = index == focused();
  // Opaque: the scene does not show through a button.
  ImU32 fill = IM_COL32(28, 44, 70, 255);
  if (hovered) fill = IM_COL32(48, 76, 118, 255);
  if (pressed_ && pressedRect_ == rect) fill = IM_COL32(70, 110, 160, 255);
  draw->AddRectFilled(from, to, fill, 6);
  draw->AddRect(from, to, picked ? IM_COL32(255, 210, 90, 255) : IM_COL32(150, 180, 220, 255), 6, 0,
                picked ? 3.0f : 1.5f);
  // The caption exactly as given, every line centred: no part of it is taken as an ID.
  const std::string text(caption);
  const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
  const ImVec2 at(rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2);
  draw->PushClipRect(from, to, true);
  draw->AddText(at, IM_COL32(240, 240, 240, 255), text.data(), text.data() + text.size());
  draw->PopClipRect();
  return clicked;
}

void WindowGui::DrawInterstitial(const engine::Rect& rect, bool hovered) {
  if (adThisPass_) return;
  adThisPass_ = true;
  const int up = adPasses_;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 from(rect.x, rect.y), to(rect.x + rect.width, rect.y + rect.height);
  // Opaque, as the menus' buttons: nothing of the scene shows through the ad.
  draw->AddRectFilled(from, to, hovered ? IM_COL32(34, 52, 82, 255) : IM_COL32(28, 44, 70, 255), 6);
  draw->AddRect(from, to, IM_COL32(150, 180, 220, 255), 6, 0, 1.5f);
  // The title, twice the GUI's text size, centred on the ad; the tag is the publisher's, not
  // the player's.
  ImFont* font = ImGui::GetFont();
  const float titleSize = ImGui::GetFontSize() * 2;
  const char* title = "Advertisement";
  const ImVec2 titleExtent = font->CalcTextSizeA(titleSize, 1e6f, 0, title);
  draw->AddText(font, titleSize,
                ImVec2(rect.x + (rect.width - titleExtent.x) / 2, rect.y + (rect.height - titleExtent.y) / 2),
                IM_COL32(240, 240, 240, 255), title);
  // The close control in the top right corner, once its count is over; the count until then.
  const float radius = 12;
  const ImVec2 centre(rect.x + rect.width - radius - 10, rect.y + radius + 10);
  if (up < kCloseAfterPasses) {
    const std::string count = std::to_string((kCloseAfterPasses - up + 59) / 60);
    const ImVec2 extent = ImGui::CalcTextSize(count.c_str());
    draw->AddCircle(centre, radius, IM_COL32(110, 130, 160, 255), 0, 1.5f);
    draw->AddText(ImVec2(centre.x - extent.x / 2, centre.y - extent.y / 2), IM_COL32(110, 130, 160, 255),
                  count.c_str());
  } else {
    draw->AddCircleFilled(centre, radius, IM_COL32(240, 240, 240, 255));
    const float arm = radius * 0.5f;
    const ImU32 cross = IM_COL32(28, 44, 70, 255);
    draw->AddLine(ImVec2(centre.x - arm, centre.y - arm), ImVec2(centre.x + arm, centre.y + arm), cross, 2.5f);
    draw->AddLine(ImVec2(centre.x - arm, centre.y + arm), ImVec2(centre.x + arm, centre.y - arm), cross, 2.5f);
  }
}

void WindowGui::EndPass() {
  HeadlessGui::EndPass();
  if (!inPass_) {
    adPasses_ = 0;
    return;
  }
  if (!adThisPass_ && hostAdShowing && hostAdShowing()) {
    // The host's own ad, the size of the desktop's, so the three look alike.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    DrawInterstitial(engine::Rect{10, 10, display.x - 20, display.y - 20}, false);
  }
  adPasses_ = adThisPass_ ? adPasses_ + 1 : 0;
  DropPictures(false);
  if (overlay) overlay();
  ImGui::Render();
  inPass_ = false;
  rendered_ = true;
}

void WindowGui::Render() {
  if (!ready_ || !rendered_) return;
  if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplSDLRenderer_RenderDrawData(data);
}

void WindowGui::ProcessEvent(const SDL_Event& event) {
  if (ready_ && window_) ImGui_ImplSDL2_ProcessEvent(&event);
}

bool WindowGui::overlayWantsPointer() const { return ready_ && overlay && ImGui::GetIO().WantCaptureMouse; }

const engine::HeadlessGui::Drawn* WindowGui::ButtonAt(float x, float y) const {
  const Drawn* found = nullptr;
  for (const Drawn& d : drawn())
    if (d.rect.Contains(x, y)) found = &d;  // the last drawn is in front
  return found;
}

bool WindowGui::OverButton(float x, float y) const { return ButtonAt(x, y) != nullptr; }

void WindowGui::PointerMoved(float x, float y) {
  pointerX_ = x;
  pointerY_ = y;
}

bool WindowGui::PointerPressed(float x, float y) {
  PointerMoved(x, y);
  const Drawn* button = ButtonAt(x, y);
  if (!button) return false;
  pressed_ = true;
  // The rectangle stands for the button, since buttons are recorded anew each pass. One that moves
  // before the release is not clicked.
  pressedRect_ = button->rect;
  return true;
}

bool WindowGui::PointerReleased(float x, float y) {
  PointerMoved(x, y);
  // A release belongs to the GUI when its press did, even if it ends elsewhere; it then clicks
  // nothing.
  if (!pressed_) return false;
  pressed_ = false;
  const Drawn* button = ButtonAt(x, y);
  if (button && button->rect == pressedRect_) ClickAt(x, y);
  return true;
}

}  // namespace tide::window
