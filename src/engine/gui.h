#pragma once

#include <memory>
#include <string_view>

#include "engine/gui_backend.h"
#include "engine/rect.h"

namespace tide::engine {

class HeadlessGui;

// The GUI pass's entry point for components.
class Gui {
 public:
  Gui();
  ~Gui();
  bool Button(const Rect& rect, std::string_view caption) { return backend_->Button(rect, caption); }
  void Panel(const Rect& rect) { backend_->Panel(rect); }
  void Label(const Rect& rect, std::string_view text, float fill = -1) { backend_->Label(rect, text, fill); }
  void Image(const Rect& rect, const Texture& picture) { backend_->Image(rect, picture); }
  GuiBackend& backend() { return *backend_; }
  void backend(std::unique_ptr<GuiBackend> backend) {
    if (backend) backend_ = std::move(backend);
  }
  // The headless back-end when that is the one in use.
  HeadlessGui* headless();

 private:
  std::unique_ptr<GuiBackend> backend_;
};

}  // namespace tide::engine
