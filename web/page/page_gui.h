#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/headless_gui.h"
#include "engine/rect.h"

namespace tide::engine {
class Texture;
}

namespace tide::web {

// The GUI behind the page: the headless GUI (so the session, a timeline and the keyboard's picks
// work as everywhere) that also keeps what each pass drew in the order it drew it, for the page
// to draw the same: a menu's panels under its labels and buttons, and over what came before.
class PageGui : public engine::HeadlessGui {
 public:
  enum class Kind { Button, Panel, Label, Image };
  struct Piece {
    Kind kind = Kind::Button;
    engine::Rect rect;
    std::string text;  // a button's caption or a label's text
    float fill = -1;   // a label's bar, from 0 to 1; below 0 none
    // An image's picture: the page's own copy of its pixels, kept by the texture's id while
    // passes show it, so the page never reads pixels the game may have let go.
    std::uint64_t picture = 0;
  };
  struct Picture {
    std::uint32_t revision = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    bool shown = false;
  };

  void BeginPass() override;
  void EndPass() override;
  bool Button(const engine::Rect& rect, std::string_view caption) override;
  void Panel(const engine::Rect& rect) override;
  void Label(const engine::Rect& rect, std::string_view text, float fill = -1) override;
  void Image(const engine::Rect& rect, const engine::Texture& picture) override;

  // What the last pass drew, back to front.
  const std::vector<Piece>& pieces() const { return pieces_; }
  const Picture* FindPicture(std::uint64_t id) const;

 private:
  std::vector<Piece> pieces_;
  std::unordered_map<std::uint64_t, Picture> pictures_;
};

}  // namespace tide::web
