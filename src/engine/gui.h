#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tide::engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Screen {
  int width = 1280;
  int height = 720;
};

// What draws the immediate-mode GUI. Button returns true in the pass in which it is clicked.
class GuiBackend {
 public:
  virtual ~GuiBackend() = default;
  virtual void BeginPass() {}
  virtual void EndPass() {}
  virtual bool Button(const Rect& rect, std::string_view caption) = 0;
};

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

// The GUI pass's entry point for components.
class Gui {
 public:
  Gui() : backend_(std::make_unique<HeadlessGui>()) {}
  bool Button(const Rect& rect, std::string_view caption) { return backend_->Button(rect, caption); }
  GuiBackend& backend() { return *backend_; }
  void backend(std::unique_ptr<GuiBackend> backend) {
    if (backend) backend_ = std::move(backend);
  }
  // The headless back-end when that is the one in use.
  HeadlessGui* headless() { return dynamic_cast<HeadlessGui*>(backend_.get()); }

 private:
  std::unique_ptr<GuiBackend> backend_;
};

}  // namespace tide::engine
