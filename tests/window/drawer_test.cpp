#include "window/drawer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"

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
  const Rgb green{0, 255, 0}, white{255, 255, 255};
  auto textured = [&](engine::Rect rect, bool flipX, bool flipY, float angle = 0) {
    engine::DrawItem item = Item(rect, {1, 1, 1, 1}, angle);
    item.texture = texture.get();
    item.flipX = flipX;
    item.flipY = flipY;
    return item;
  };
  const engine::DrawItem flipped = textured({60, 60, 40, 40}, false, true);
  const engine::DrawItem mirrored = textured({0, 0, 40, 40}, true, false);
  const engine::DrawItem both = textured({0, 50, 40, 40}, true, true);
  const engine::DrawItem turned = textured({50, 0, 40, 40}, false, false, 90);
  const engine::DrawItem flippedTurned = textured({50, 50, 40, 40}, true, false, 90);
  // White, black; a half-seen white texel on the left of the second texture.
  auto grey = std::make_shared<engine::Texture2D>();
  grey->width = 2;
  grey->height = 1;
  grey->pixels = {255, 255, 255, 255, 0, 0, 0, 255};
  engine::DrawItem tinted = Item({40, 40, 20, 20}, {1, 0.5f, 0, 1});
  tinted.texture = grey.get();
  auto veiled = std::make_shared<engine::Texture2D>();
  veiled->width = 2;
  veiled->height = 1;
  veiled->pixels = {255, 0, 0, 128, 255, 0, 0, 0};
  engine::DrawItem halfSeen = Item({40, 40, 20, 20}, {1, 1, 1, 0.5f});
  halfSeen.texture = veiled.get();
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
      {"a texture flipped left to right", {mirrored}, {{10, 10, green}, {30, 10, red}, {10, 30, white}, {30, 30, blue}}},
      {"a texture flipped both ways", {both}, {{10, 60, white}, {30, 60, blue}, {10, 80, green}, {30, 80, red}}},
      // Clockwise on screen: the top-left quarter goes to the top right.
      {"a texture turned a quarter", {turned}, {{60, 10, blue}, {80, 10, red}, {60, 30, white}, {80, 30, green}}},
      // Flipped first, then turned: the flip is the picture's own, the turn its placement's.
      {"a texture flipped left to right and turned a quarter",
       {flippedTurned},
       {{60, 60, white}, {80, 60, green}, {60, 80, blue}, {80, 80, red}}},
      {"the colour tints a texture", {tinted}, {{45, 45, {255, 128, 0}}, {55, 55, {0, 0, 0}}}},
      // A texel half seen under a colour half seen: a quarter of it over what is behind.
      {"a texture's own alpha times the colour's",
       {Item({0, 0, 100, 100}, {0, 0, 1, 1}), halfSeen},
       {{45, 45, {64, 0, 191}}, {55, 45, blue}}},
      // A rectangle fills exactly the pixels it covers: from its left and top edges up to, not
      // including, its right and bottom ones.
      {"a rectangle's edges on whole pixels",
       {Item({10, 20, 30, 40}, {1, 0, 0, 1})},
       {{10, 20, red}, {39, 59, red}, {9, 20, backdrop}, {10, 19, backdrop}, {40, 59, backdrop}, {39, 60, backdrop}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Draw(c.items);
    for (const Probe& p : c.probes)
      EXPECT_TRUE(Near(At(p.x, p.y), p.colour))
          << p.x << "," << p.y << ": " << At(p.x, p.y).r << " " << At(p.x, p.y).g << " " << At(p.x, p.y).b;
  }
}

// Sprites in a world, through the draw list to the pixels: what the player sees of their order,
// their mirroring and turning, and their alpha. A 100x100 screen through an orthographic camera
// 10 units high: 10 pixels a unit, the world's origin at pixel (50, 50).
struct SpritesOnScreenTest : DrawerTest {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::Texture2D> quarters = std::make_shared<engine::Texture2D>();
  SpritesOnScreenTest() {
    world.screen() = {100, 100};
    auto& eye = world.CreateObject("Eye");
    eye.transform().localPosition = {0, 0, -10};
    auto& camera = eye.Add<engine::Camera>();
    camera.orthographic = true;
    camera.aspect = 1;
    // Red, green on the top row; blue, white below.
    quarters->width = 2;
    quarters->height = 2;
    quarters->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  }
  engine::SpriteRenderer& Sprite(engine::Vector3 at, float size, engine::Colour colour) {
    auto& object = world.CreateObject("Sprite");
    object.transform().localPosition = at;
    auto& sprite = object.Add<engine::SpriteRenderer>();
    sprite.spriteSize = {size, size};
    sprite.colour = colour;
    return sprite;
  }
  void DrawWorld() {
    engine::DrawListBuilder builder;
    engine::DrawList list;
    builder.Build(world, world.FindComponent<engine::Camera>(), list);
    drawer.Draw(list);
    ASSERT_TRUE(drawer.ReadPixels(picture));
  }
};

// Squares one inside the other, added front first: each shows in its ring only when the one
// behind it is drawn first, by layer, then order, then the farther first.
TEST_F(SpritesOnScreenTest, OverlappingSpritesShowTheFrontOneWhereTheyOverlap) {
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
  Sprite({0, 0, 0}, 2, {1, 1, 0, 1});                       // the nearest of the equals
  Sprite({0, 0, 5}, 4, {0, 0, 1, 1});                       // as the nearest, but farther
  Sprite({0, 0, 0}, 6, {0, 1, 0, 1}).sortingOrder = -3;     // a lower order
  Sprite({0, 0, -5}, 8, {1, 0, 0, 1}).sortingLayer = -1;    // a lower layer, though the nearest
  DrawWorld();
  // Along the row through the middle: each ring from the outside in.
  const std::pair<int, Rgb> probes[] = {{12, red}, {22, green}, {32, blue}, {45, yellow}, {50, yellow}, {68, blue},
                                        {78, green}, {88, red}};
  for (const auto& [x, colour] : probes)
    EXPECT_TRUE(Near(At(x, 50), colour)) << x << ": " << At(x, 50).r << " " << At(x, 50).g << " " << At(x, 50).b;
}

// Where each quarter of a 2x2 texture lands on screen for a sprite mirrored and turned by its
// placement, a quarter turn anticlockwise as the player sees it (about the camera's forward
// axis); the mirror is the object's own, before its turn.
TEST_F(SpritesOnScreenTest, AMirroredOrTurnedSpriteShowsItsTextureAsItsPlacementSays) {
  struct Case {
    const char* what;
    engine::Vector3 scale;
    float turn;
    bool flipX;  // the sprite's own flip
    Rgb topLeft, topRight, bottomLeft, bottomRight;
  };
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  const Case cases[] = {
      {"as it is", {1, 1, 1}, 0, false, red, green, blue, white},
      {"mirrored by its scale", {-1, 1, 1}, 0, false, green, red, white, blue},
      {"flipped by the sprite", {1, 1, 1}, 0, true, green, red, white, blue},
      {"mirrored and flipped: as it is", {-1, 1, 1}, 0, true, red, green, blue, white},
      {"upside down by its scale", {1, -1, 1}, 0, false, blue, white, red, green},
      {"turned a quarter", {1, 1, 1}, 90, false, green, white, red, blue},
      {"mirrored, then turned a quarter", {-1, 1, 1}, 90, false, red, blue, green, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& sprite = Sprite({0, 0, 0}, 4, {1, 1, 1, 1});
    sprite.sprite = quarters;
    sprite.flipX = c.flipX;
    sprite.sceneObject().transform().localScale = c.scale;
    sprite.sceneObject().transform().localRotation = engine::AngleAxis(c.turn, engine::kForward);
    DrawWorld();
    // The square covers pixels 30 to 69 each way; each quarter's middle.
    EXPECT_TRUE(Near(At(40, 40), c.topLeft)) << At(40, 40).r << " " << At(40, 40).g << " " << At(40, 40).b;
    EXPECT_TRUE(Near(At(60, 40), c.topRight)) << At(60, 40).r << " " << At(60, 40).g << " " << At(60, 40).b;
    EXPECT_TRUE(Near(At(40, 60), c.bottomLeft)) << At(40, 60).r << " " << At(40, 60).g << " " << At(40, 60).b;
    EXPECT_TRUE(Near(At(60, 60), c.bottomRight)) << At(60, 60).r << " " << At(60, 60).g << " " << At(60, 60).b;
    world.Destroy(sprite.sceneObject());
    world.Step(0.1f);
  }
}

// A half-seen sprite in front of an opaque one: half of each where they overlap, half of it over
// the backdrop past the other's edge; a sprite of alpha 0 in front of both is not drawn at all.
TEST_F(SpritesOnScreenTest, ASpritesAlphaBlendsItOverWhatIsBehind) {
  Sprite({0, 0, 0}, 6, {0, 0, 1, 1});
  Sprite({2, 0, 0}, 4, {1, 0, 0, 0.5f}).sortingOrder = 1;  // pixels 50 to 89 across
  Sprite({0, 0, 0}, 10, {0, 1, 0, 0}).sortingOrder = 2;
  DrawWorld();
  EXPECT_TRUE(Near(At(60, 50), {128, 0, 127})) << At(60, 50).r << " " << At(60, 50).g << " " << At(60, 50).b;
  EXPECT_TRUE(Near(At(25, 50), {0, 0, 255}));
  EXPECT_TRUE(Near(At(85, 50), {136, 10, 14})) << At(85, 50).r << " " << At(85, 50).g << " " << At(85, 50).b;
}

}  // namespace
}  // namespace tide::window
