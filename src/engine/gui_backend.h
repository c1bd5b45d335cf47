#pragma once

#include <string_view>

#include "engine/rect.h"

namespace tide::engine {

// What draws the immediate-mode GUI. Button returns true in the pass in which it is clicked.
class GuiBackend {
 public:
  virtual ~GuiBackend() = default;
  virtual void BeginPass() {}
  virtual void EndPass() {}
  virtual bool Button(const Rect& rect, std::string_view caption) = 0;
};

}  // namespace tide::engine
