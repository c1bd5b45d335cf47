#pragma once

namespace tide::engine {

// A screen rectangle in pixels, from its top-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tide::engine
