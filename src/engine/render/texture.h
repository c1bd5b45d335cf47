#pragma once

#include "engine/resources.h"

namespace tide::engine {

// A picture the renderers draw; the stand-in keeps only its size.
class Texture : public Asset {
 public:
  int width = 0;
  int height = 0;
};

// A flat picture, as most textures are.
class Texture2D : public Texture {};

}  // namespace tide::engine
