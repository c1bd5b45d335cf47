#pragma once

namespace tide::framework {

// The easing of a timed transform change, as stored with the game's action data.
enum class MoveMethod { Linear = 0, Smooth = 1, Curved = 2, EaseIn = 3, EaseOut = 4, CustomCurve = 5 };

// Which part of a transform a change affects, as stored with the game's action data.
enum class TransformType { Translate = 0, Rotate = 1, Scale = 2, CopyMarker = 3 };

}  // namespace tide::framework
