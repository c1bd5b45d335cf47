#pragma once

#include <optional>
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

  void BeginPass() override { drawn_.clear(); }
  bool Button(const Rect& rect, std::string_view caption) override;

  // What the last pass drew.
  const std::vector<Drawn>& drawn() const { return drawn_; }
  const Drawn* FindButton(std::string_view caption) const;

  // The next pass reports a click on the first button drawn at this screen point.
  void ClickAt(float x, float y) { click_ = Point{x, y}; }
  // Clicks the centre of a button that the last pass drew; false when there was none.
  bool Click(std::string_view caption);
  // Clicks the first button that the last pass drew; false when there was none.
  bool ClickFirst();

 private:
  struct Point {
    float x, y;
  };
  std::vector<Drawn> drawn_;
  std::optional<Point> click_;
};

}  // namespace tide::engine
