#pragma once

namespace tide::engine {

// The size of the game's screen in pixels.
struct Screen {
  int width = 1280;
  int height = 720;
};

}  // namespace tide::engine
