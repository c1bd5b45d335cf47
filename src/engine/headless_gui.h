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

  void BeginPass() override { count_ = 0; }
  void EndPass() override;
  bool Button(const Rect& rect, std::string_view caption) override;

  // What the last pass drew.
  std::span<const Drawn> drawn() const { return {drawn_.data(), count_}; }
  const Drawn* FindButton(std::string_view caption) const;

  // The next pass reports a click on the first button drawn at this screen point.
  void ClickAt(float x, float y) { click_ = Point{x, y}; }
  // Clicks the centre of a button that the last pass drew; false when there was none.
  bool Click(std::string_view caption);
  // Clicks the first button that the last pass drew; false when there was none.
  bool ClickFirst();

  // The keyboard's and the gamepad's pick among the buttons of the last pass: a step forward
  // (+1) or back (-1), wrapping, from none to the first or the last; and a click on the picked
  // one (false when none is). A pass with fewer buttons keeps the pick on one of them.
  void MoveFocus(int step);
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
  std::optional<Point> click_;
  int focus_ = -1;
};

}  // namespace tide::engine
