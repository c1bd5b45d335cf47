/*
 * Paints a draw list on the CPU into a small RGBA picture. ThumbnailOfView builds the list from
 * the world through the view's camera and passes it to PaintThumbnail, which blends the items in
 * list order into a float RGB buffer and converts that to bytes at the end. Items are placed in
 * screen units, so each thumbnail pixel's centre is scaled up to the screen and then turned back
 * into the item's own frame to find what covers it.
 */
#include "framework/save/thumbnail.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/world.h"
#include "framework/camera/view_camera.h"

namespace tide::framework {

namespace {

constexpr std::uint8_t kBackdrop[3] = {16, 20, 28};  // the window's, behind everything

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Thumbnail PaintThumbnail(const engine::DrawList& list, int width, int height) {
  Thumbnail out;
  // The empty result has zero sizes, so its valid() is false.
  if (width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  std::vector<float> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = kBackdrop[i % 3] / 255.0f;
  // A view without a size counts as being as large as the thumbnail, which makes the scale 1 and
  // avoids a division by zero later.
  const float screenW = list.view.screenWidth > 0 ? list.view.screenWidth : static_cast<float>(width);
  const float screenH = list.view.screenHeight > 0 ? list.view.screenHeight : static_cast<float>(height);
  const float toScreenX = screenW / static_cast<float>(width), toScreenY = screenH / static_cast<float>(height);
  for (const engine::DrawItem& item : list.items) {
    // Skipping empty rectangles also keeps the divisions by width and height below from dividing
    // by zero.
    if (item.regionOnly || item.rect.width <= 0 || item.rect.height <= 0) continue;
    const engine::Texture* texture = item.texture;
    const bool sampled = texture && texture->hasPixels();
    const float cx = item.rect.x + item.rect.width / 2, cy = item.rect.y + item.rect.height / 2;
    const float radians = item.angle * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // The thumbnail pixels the turned rectangle can reach.
    const float reach = std::sqrt(item.rect.width * item.rect.width + item.rect.height * item.rect.height) / 2;
    // Half the diagonal covers the rectangle at any angle: 30 by 40 reaches 25 from its centre.
    // For an item wholly outside the picture the clamped range is empty and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor((cx - reach) / toScreenX)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil((cx + reach) / toScreenX)));
    const int y0 = std::max(0, static_cast<int>(std::floor((cy - reach) / toScreenY)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil((cy + reach) / toScreenY)));
    for (int ty = y0; ty <= y1; ++ty) {
      for (int tx = x0; tx <= x1; ++tx) {
        const float dx = (static_cast<float>(tx) + 0.5f) * toScreenX - cx;
        const float dy = (static_cast<float>(ty) + 0.5f) * toScreenY - cy;
        // Into the rectangle's own frame: turned back by its angle (clockwise on screen).
        float u = (dx * c + dy * s) / item.rect.width + 0.5f;
        float v = (-dx * s + dy * c) / item.rect.height + 0.5f;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
        if (item.flipX) u = 1 - u;
        if (item.flipY) v = 1 - v;
        float r = item.colour.r, g = item.colour.g, b = item.colour.b, a = item.colour.a;
        if (sampled) {
          // A flip turns u = 0 into exactly 1, which in a texture 64 wide would give column 64;
          // the limit keeps it at 63.
          const int px = std::min(texture->width - 1, static_cast<int>(u * static_cast<float>(texture->width)));
          const int py = std::min(texture->height - 1, static_cast<int>(v * static_cast<float>(texture->height)));
          const std::uint8_t* texel =
              &texture->pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(texture->width) +
                                static_cast<std::size_t>(px)) * 4];
          r *= texel[0] / 255.0f;
          g *= texel[1] / 255.0f;
          b *= texel[2] / 255.0f;
          a *= texel[3] / 255.0f;
        }
        // Clamped before blending, so that both weights, a and 1 - a, stay within 0 to 1.
        a = Clamp01(a);
        float* to = &rgb[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tx)) * 3];
        to[0] = Clamp01(r) * a + to[0] * (1 - a);
        to[1] = Clamp01(g) * a + to[1] * (1 - a);
        to[2] = Clamp01(b) * a + to[2] * (1 - a);
      }
    }
  }
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i) {
    for (std::size_t k = 0; k < 3; ++k)
      out.pixels[i * 4 + k] = static_cast<std::uint8_t>(std::lround(Clamp01(rgb[i * 3 + k]) * 255.0f));
    // Always opaque, as the backdrop lies under every pixel.
    out.pixels[i * 4 + 3] = 255;
  }
  return out;
}

Thumbnail ThumbnailOfView(engine::World& world, int width, int height) {
  engine::DrawListBuilder builder;
  engine::DrawList list;
  builder.Build(world, ViewCamera(world), list);
  return PaintThumbnail(list, width, height);
}

}  // namespace tide::framework
