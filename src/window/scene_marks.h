#pragma once

#include <optional>
#include <string>

#include "engine/rect.h"
#include "engine/vectors.h"

namespace tide::window {

// What the window shows over the scene for a player without a mouse: a ring round what the
// keyboard focuses and a gamepad's cursor, in screen pixels.
struct SceneMarks {
  std::optional<engine::Rect> focus;
  std::string focusLabel;  // the focused thing's name, shown above the ring
  std::optional<engine::Vector2> cursor;
};

// Draws them with Dear ImGui over the scene (inside the window GUI's pass of drawing).
void DrawSceneMarks(const SceneMarks& marks);

}  // namespace tide::window
