#include "window/drawer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tide::window {
namespace {

struct Rgb {
  int r, g, b;
};

// A draw list drawn straight onto a 100x100 surface, each item's fields read by what lands on
// the pixels: the list's order, the colour's alpha, the angle and the flips.
struct DrawerTest : ::testing::Test {
  Drawer drawer;
  Picture picture;
  DrawerTest() {
    std::string error;
    EXPECT_TRUE(drawer.OpenOffscreen(100, 100, &error)) << error;
  }
  void Draw(const std::vector<engine::DrawItem>& items) {
    engine::DrawList list;
    list.items = items;
    list.view.screenWidth = 100;
    list.view.screenHeight = 100;
    drawer.Draw(list);
    ASSERT_TRUE(drawer.ReadPixels(picture));
  }
  Rgb At(int x, int y) const {
    const auto* p = &picture.pixels[(static_cast<std::size_t>(y) * 100 + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }
  static engine::DrawItem Item(engine::Rect rect, engine::Colour colour, float angle = 0) {
    engine::DrawItem item;
    item.rect = rect;
    item.colour = colour;
    item.angle = angle;
    return item;
  }
};

bool Near(const Rgb& got, const Rgb& expected) {
  return std::abs(got.r - expected.r) <= 2 && std::abs(got.g - expected.g) <= 2 && std::abs(got.b - expected.b) <= 2;
}

TEST_F(DrawerTest, EachItemsFieldsReachThePixels) {
  const Rgb backdrop{16, 20, 28}, red{255, 0, 0}, blue{0, 0, 255};
  auto texture = std::make_shared<engine::Texture2D>();
  texture->width = 2;
  texture->height = 2;
  // Red, green on the top row; blue, white below.
  texture->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  engine::DrawItem flipped = Item({60, 60, 40, 40}, {1, 1, 1, 1});
  flipped.texture = texture.get();
  flipped.flipY = true;
  struct Probe {
    int x, y;
    Rgb colour;
  };
  struct Case {
    const char* what;
    std::vector<engine::DrawItem> items;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      {"the list back to front: the last item drawn is in front",
       {Item({10, 10, 40, 40}, {1, 0, 0, 1}), Item({30, 30, 40, 40}, {0, 0, 1, 1})},
       {{20, 20, red}, {40, 40, blue}, {60, 60, blue}, {5, 5, backdrop}}},
      {"alpha blends over what is behind",
       {Item({10, 10, 40, 40}, {0, 0, 1, 1}), Item({30, 30, 40, 40}, {1, 0, 0, 0.5f})},
       {{40, 40, {128, 0, 128}}, {60, 60, {136, 10, 14}}, {20, 20, blue}}},
      {"an item of alpha 0 leaves what is behind", {Item({10, 10, 80, 80}, {1, 0, 0, 0})}, {{50, 50, backdrop}}},
      {"a bar turned 90 degrees stands upright",
       {Item({10, 45, 80, 10}, {1, 0, 0, 1}, 90)},
       {{50, 15, red}, {50, 85, red}, {15, 50, backdrop}, {85, 50, backdrop}}},
      {"a texture flipped upside down",
       {flipped},
       {{70, 70, blue}, {90, 70, {255, 255, 255}}, {70, 90, red}, {90, 90, {0, 255, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Draw(c.items);
    for (const Probe& p : c.probes)
      EXPECT_TRUE(Near(At(p.x, p.y), p.colour))
          << p.x << "," << p.y << ": " << At(p.x, p.y).r << " " << At(p.x, p.y).g << " " << At(p.x, p.y).b;
  }
}

}  // namespace
}  // namespace tide::window
