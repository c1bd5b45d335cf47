#pragma once

#include <cstdint>
#include <vector>

namespace tide::engine {
struct DrawList;
class World;
}  // namespace tide::engine

namespace tide::framework {

// A small picture of the view, for a save slot: RGBA, rows from the top.
struct Thumbnail {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool valid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
};

// The draw list painted small, without any drawer: each thumbnail pixel takes the items at its
// centre, back to front, sampled from their textures (turned and flipped as drawn) and tinted,
// over the window's backdrop colour. The same list gives the same bytes on every machine.
Thumbnail PaintThumbnail(const engine::DrawList& list, int width, int height);

// What the player sees now, through the camera the view is drawn through.
Thumbnail ThumbnailOfView(engine::World& world, int width, int height);

}  // namespace tide::framework
