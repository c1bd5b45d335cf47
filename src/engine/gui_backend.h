#pragma once

#include <string_view>

#include "engine/rect.h"

namespace tide::engine {

class Texture;

// What draws the immediate-mode GUI. Button returns true in the pass in which it is clicked.
class GuiBackend {
 public:
  virtual ~GuiBackend() = default;
  virtual void BeginPass() {}
  virtual void EndPass() {}
  virtual bool Button(const Rect& rect, std::string_view caption) = 0;
  // A panel behind what follows it in the pass (a menu's): the pointer on it reaches nothing
  // behind it, though it is no button.
  virtual void Panel(const Rect& rect) { (void)rect; }
  // Text that is no button; with `fill` from 0 to 1 it is drawn over a bar filled that far (a
  // slider's value).
  virtual void Label(const Rect& rect, std::string_view text, float fill = -1) {
    (void)rect, (void)text, (void)fill;
  }
  // A picture with RGBA pixels, scaled into the rectangle.
  virtual void Image(const Rect& rect, const Texture& picture) { (void)rect, (void)picture; }
};

}  // namespace tide::engine
