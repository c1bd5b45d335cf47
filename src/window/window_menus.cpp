// What menus draw besides buttons (panels, texts, a slider's bar, a save slot's thumbnail), and
// the window filling the screen.

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/render/texture.h"
#include "window/game_window.h"
#include "window/window_gui.h"

namespace tide::window {

// The base class is called before the pass check, so the panel is recorded even when nothing can
// be drawn; Label and Image keep the same order.
void WindowGui::Panel(const engine::Rect& rect) {
  HeadlessGui::Panel(rect);
  if (!inPass_) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 from(rect.x, rect.y), to(rect.x + rect.width, rect.y + rect.height);
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // One over the whole screen dims the game behind a menu; any other is the menu's own, opaque.
  if (rect.x <= 0 && rect.y <= 0 && rect.width >= display.x && rect.height >= display.y) {
    // On a 1280 by 720 display a panel at 0, 0 of that size lands here, while one at 10, 10 of
    // 1260 by 700 is drawn as a menu's own.
    draw->AddRectFilled(from, to, IM_COL32(6, 8, 14, 170));
    return;
  }
  draw->AddRectFilled(from, to, IM_COL32(18, 26, 42, 255), 8);
  draw->AddRect(from, to, IM_COL32(150, 180, 220, 255), 8, 0, 1.5f);
}

// A negative `fill`, the default, means plain text; 0 still draws an empty bar.
void WindowGui::Label(const engine::Rect& rect, std::string_view text, float fill) {
  HeadlessGui::Label(rect, text, fill);
  if (!inPass_) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 from(rect.x, rect.y), to(rect.x + rect.width, rect.y + rect.height);
  if (fill >= 0) {
    // A fill of 0.25 on a bar 200 wide colours 50 pixels, and 1.7 counts as 1.
    const float part = std::clamp(fill, 0.0f, 1.0f);
    draw->AddRectFilled(from, to, IM_COL32(12, 16, 26, 255), 4);
    if (part > 0) draw->AddRectFilled(from, ImVec2(rect.x + rect.width * part, to.y), IM_COL32(70, 110, 160, 255), 4);
    draw->AddRect(from, to, IM_COL32(150, 180, 220, 255), 4, 0, 1.0f);
  }
  const std::string line(text);
  const ImVec2 size = ImGui::CalcTextSize(line.data(), line.data() + line.size());
  const ImVec2 at(rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2);
  // Text larger than the rect is cut at its edges rather than running over its neighbours.
  draw->PushClipRect(from, to, true);
  draw->AddText(at, IM_COL32(240, 240, 240, 255), line.data(), line.data() + line.size());
  draw->PopClipRect();
}

// Keeps one SDL texture for each picture id across passes and uploads pixels only when the texture
// is new or the picture's revision has changed.
void WindowGui::Image(const engine::Rect& rect, const engine::Texture& picture) {
  HeadlessGui::Image(rect, picture);
  if (!inPass_ || !renderer_ || !picture.hasPixels()) return;
  Picture& held = pictures_[picture.id()];
  auto* texture = static_cast<SDL_Texture*>(held.texture);
  // The local pointer is cleared so that the block below makes a new texture; held.texture keeps
  // the old address until it is overwritten or its entry erased.
  if (texture && held.revision != picture.revision()) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) {
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width,
                                picture.height);
    if (!texture) {
      // Erasing the entry keeps DropPictures from destroying an old texture a second time. `held`
      // dangles from here on, hence the return.
      pictures_.erase(picture.id());
      return;
    }
    // The pitch is four bytes a pixel with no padding: 256 bytes for a row of 64.
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
    held.texture = texture;
    held.revision = picture.revision();
  }
  // Without this mark EndPass would destroy the texture before Render draws it, as AddImage stores
  // only the handle.
  held.shown = true;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 from(rect.x, rect.y), to(rect.x + rect.width, rect.y + rect.height);
  draw->AddImage(reinterpret_cast<ImTextureID>(texture), from, to);
  draw->AddRect(from, to, IM_COL32(150, 180, 220, 255), 0, 0, 1.0f);
}

// EndPass passes false: a picture shown in one pass but not in the next is destroyed at the end of
// that next pass. Shutdown passes true to drop them all while the renderer is still held.
void WindowGui::DropPictures(bool all) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (all || !it->second.shown) {
      if (it->second.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(it->second.texture));
      it = pictures_.erase(it);
    } else {
      // Cleared for the next pass, in which Image must set it again.
      it->second.shown = false;
      ++it;
    }
  }
}

void GameWindow::Fullscreen(bool on) {
  if (!window_ || on == fullscreen()) return;
  // The desktop's own mode: no change of display mode, the view letterboxed into it.
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  FitToWindow();
}

// SDL's desktop flag includes the plain fullscreen bit, so all its bits are compared; a test for
// nonzero would also accept a real change of display mode.
bool GameWindow::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace tide::window
