#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui_backend.h"

namespace tide::engine {

// Draws nothing; records what each pass drew and takes clicks from a test or the runner.
class HeadlessGui : public GuiBackend {
 public:
  struct Drawn {
    Rect rect;
    std::string caption;
  };

  // Text that is no button, as the last pass drew it; `fill` below 0 for plain text.
  struct Text {
    Rect rect;
    std::string text;
    float fill = -1;
  };
  struct Shown {
    Rect rect;
    int width = 0, height = 0;  // the picture's own size
  };

  void BeginPass() override {
    count_ = 0;
    texts_ = 0;
    panels_.clear();
    images_.clear();
  }
  void EndPass() override;
  bool Button(const Rect& rect, std::string_view caption) override;
  void Panel(const Rect& rect) override { panels_.push_back(rect); }
  void Label(const Rect& rect, std::string_view text, float fill = -1) override;
  void Image(const Rect& rect, const Texture& picture) override;

  std::span<const Text> labels() const { return {labels_.data(), texts_}; }
  std::span<const Rect> panels() const { return panels_; }
  std::span<const Shown> images() const { return images_; }
  const Text* FindLabel(std::string_view text) const;
  // Whether a panel or a button of the last pass is at a screen point.
  bool Covers(float x, float y) const;

  // What the last pass drew.
  std::span<const Drawn> drawn() const { return {drawn_.data(), count_}; }
  const Drawn* FindButton(std::string_view caption) const;

  // The next pass reports a click on the first button drawn at this screen point.
  void ClickAt(float x, float y) { click_ = Point{x, y}; }
  // Takes the click the pass would report, if any, so that nothing drawn after reports it: a
  // menu that changes what it shows on a click acts before it draws.
  bool TakeClick(float& x, float& y) {
    if (!click_) return false;
    x = click_->x;
    y = click_->y;
    click_.reset();
    return true;
  }
  // Clicks the centre of a button that the last pass drew; false when there was none.
  bool Click(std::string_view caption);
  // Clicks the first button that the last pass drew; false when there was none.
  bool ClickFirst();

  // The keyboard's and the gamepad's pick among the buttons of the last pass: a step forward
  // (+1) or back (-1), wrapping, from none to the first or the last; and a click on the picked
  // one (false when none is). A pass with fewer buttons keeps the pick on one of them.
  void MoveFocus(int step);
  // Picks the button drawn at this place in the next pass (-1: none), as a menu that has just
  // opened picks its first.
  void Focus(int index) { focus_ = index < 0 ? -1 : index; }
  bool ClickFocused();
  int focused() const { return focus_; }
  const Drawn* focusedButton() const;

 private:
  struct Point {
    float x, y;
  };
  // Entries past count_ are from earlier passes, kept so that a pass that draws the same
  // captions again reuses their text instead of allocating it each frame.
  std::vector<Drawn> drawn_;
  size_t count_ = 0;
  std::vector<Text> labels_;  // kept across passes as drawn_ is
  size_t texts_ = 0;
  std::vector<Rect> panels_;
  std::vector<Shown> images_;
  std::optional<Point> click_;
  int focus_ = -1;
};

}  // namespace tide::engine
