#pragma once

#include <memory>
#include <string_view>

#include "engine/vectors.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace tide::engine {

// A colour with red, green, blue and alpha from 0 to 1.
struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// Draws a 2D sprite in the object's plane, centred on the object, tinted by its colour.
class SpriteRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";
  template <class V>
  void Fields(V& v) {
    Renderer::Fields(v);
    v("colour", colour);
    v("spriteSize", spriteSize);
    v("offset", offset);
    v("flipX", flipX);
    v("flipY", flipY);
    v("sprite", sprite);
  }

  // The sprite's picture; without one the sprite draws as a rectangle of its colour.
  std::shared_ptr<Texture> sprite;

  Colour colour;
  // The sprite's size in the object's local units (its pixels over its pixels-per-unit).
  Vector2 spriteSize{1, 1};
  // Where the sprite's centre is from its object, in the object's local units.
  Vector2 offset{0, 0};
  bool flipX = false;
  bool flipY = false;
};

}  // namespace tide::engine
