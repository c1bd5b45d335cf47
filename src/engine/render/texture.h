#pragma once

#include <string_view>

#include "engine/resources.h"

namespace tide::engine {

// A picture the renderers draw; the stand-in keeps only its size.
class Texture : public Asset {
 public:
  static constexpr std::string_view kTypeName = "Texture";
  template <class V>
  void Fields(V& v) {
    v("width", width);
    v("height", height);
  }

  int width = 0;
  int height = 0;
};

// A flat picture, as most textures are.
class Texture2D : public Texture {
 public:
  static constexpr std::string_view kTypeName = "Texture2D";
};

}  // namespace tide::engine
