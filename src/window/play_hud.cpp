#include "window/play_hud.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>

#include "engine/world.h"
#include "framework/characters/subtitles.h"
#include "framework/inventory/inventory_bar.h"
#include "framework/menus/pause_menu.h"
#include "window/window_gui.h"

namespace tide::window {

namespace {

// Text with a dark rounded box behind it, the box's top-left corner at `at`.
void BoxedText(ImDrawList* draw, float size, ImVec2 at, ImU32 colour, const std::string& text, float wrap = 0) {
  ImFont* font = ImGui::GetFont();
  const ImVec2 extent = font->CalcTextSizeA(size, 1e6f, wrap, text.c_str());
  draw->AddRectFilled(ImVec2(at.x - 8, at.y - 5), ImVec2(at.x + extent.x + 8, at.y + extent.y + 5),
                      IM_COL32(12, 16, 26, 210), 5);
  draw->AddText(font, size, at, colour, text.c_str(), nullptr, wrap);
}

// The pause menu covers the game: nothing of the game's is shown over it.
bool Paused(engine::World& world) {
  const framework::PauseMenu* menu = framework::PauseMenu::Find(world);
  return menu && menu->open();
}

}  // namespace

PlayHud::~PlayHud() {
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
}

void PlayHud::Update(const engine::DrawList& list, const WindowGui* gui) {
  overButton_ = hasPointer_ && gui && gui->OverButton(pointer_.x, pointer_.y);
  // A menu's button in front of the scene: the button is what a click there uses.
  if (!hasPointer_ || overButton_ || Paused(world_)) {
    hover_ = framework::Hover{};
    return;
  }
  hover_ = framework::HoverAt(world_, list, pointer_);
}

void PlayHud::Draw(const WindowGui* gui) {
  if (!ImGui::GetCurrentContext() || Paused(world_)) return;
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  ImFont* font = ImGui::GetFont();
  const auto screenW = static_cast<float>(world_.screen().width);
  const auto screenH = static_cast<float>(world_.screen().height);

  // The closed inventory bar's tab says what it is.
  if (const framework::InventoryBar* bar = framework::InventoryBar::Find(world_); bar && !bar->isOpen() &&
                                                                                   !bar->Slots().empty()) {
    const engine::Rect tab = framework::InventoryBar::Tab();
    const char* caption = "Inventory";
    const ImVec2 extent = font->CalcTextSizeA(16, 1e6f, 0, caption);
    draw->AddText(font, 16, ImVec2(tab.x + (tab.width - extent.x) / 2, tab.y + (tab.height - extent.y) / 2),
                  IM_COL32(235, 235, 235, 255), caption);
  }

  // The subtitles, centred low on the screen, above the dialogue options when they show.
  if (const framework::Subtitles* subtitles = framework::Subtitles::Find(world_); subtitles && !subtitles->lines().empty()) {
    float bottom = screenH - 32;
    if (gui)
      for (const auto& button : gui->drawn())
        if (button.rect.y > screenH / 2 && button.rect.y - 16 < bottom) bottom = button.rect.y - 16;
    const float wrap = screenW * 0.7f;
    for (auto line = subtitles->lines().rbegin(); line != subtitles->lines().rend(); ++line) {
      const std::string text = line->speaker.empty() ? line->text : line->speaker + ": " + line->text;
      const ImVec2 extent = font->CalcTextSizeA(kSubtitleSize, 1e6f, wrap, text.c_str());
      const ImVec2 at((screenW - extent.x) / 2, bottom - extent.y);
      BoxedText(draw, kSubtitleSize, at, IM_COL32(255, 244, 200, 255), text, wrap);
      bottom = at.y - 18;
    }
  }

  // The label of what the pointer is over, just above and right of it, kept on the screen.
  if (hasPointer_ && !hover_.label.empty()) {
    const ImVec2 extent = font->CalcTextSizeA(kLabelSize, 1e6f, 0, hover_.label.c_str());
    ImVec2 at(pointer_.x + 18, pointer_.y - extent.y - 14);
    at.x = std::clamp(at.x, 8.0f, std::max(8.0f, screenW - extent.x - 8));
    if (at.y < 8) at.y = pointer_.y + 28;
    BoxedText(draw, kLabelSize, at, IM_COL32(245, 245, 245, 255), hover_.label);
  }
}

void PlayHud::ApplyCursor() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  const int want = handCursor() ? 1 : 0;
  if (want == shown_) return;
  if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (!hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* cursor = want ? hand_ : arrow_;
  if (!cursor) return;
  SDL_SetCursor(cursor);
  shown_ = want;
}

}  // namespace tide::window
