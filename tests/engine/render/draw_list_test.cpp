#include "engine/render/draw_list.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

// A 1280x720 screen through an orthographic camera 10 units high: 72 pixels a unit, the world's
// origin at the screen's centre.
struct DrawListTest : ::testing::Test {
  // Declared first so that it is destroyed last: the camera pointer and the list's items refer to
  // objects it owns.
  World world{WorldOptions{.consoleLog = false}};
  Camera* camera = nullptr;
  DrawListBuilder builder;
  DrawList list;

  DrawListTest() {
    auto& rig = world.CreateObject("Camera");
    rig.transform().localPosition = {0, 0, -10};
    camera = &rig.Add<Camera>();
    camera->orthographic = true;
    // Half the view's height in units, so 720 pixels over 10 units gives the 72 pixels a unit that
    // the expected values use.
    camera->orthographicSize = 5;
  }
  // The object belongs to the world, so the returned reference is good until that object is
  // destroyed. The default size covers 144 by 144 pixels. No texture is set, and a sprite without
  // one still gets an item.
  SpriteRenderer& Sprite(const std::string& name, Vector3 at, Vector2 size = {2, 2}) {
    auto& object = world.CreateObject(name);
    object.transform().localPosition = at;
    auto& sprite = object.Add<SpriteRenderer>();
    sprite.spriteSize = size;
    return sprite;
  }
  // Fills the same list on each call, so a second build has to replace the earlier items; the
  // tests that build twice would otherwise find leftovers.
  void Build() { builder.Build(world, camera, list); }
  // Names come in list order, which is drawing order from back to front. An item that belongs to
  // no object reads "-".
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& item : list.items) names.push_back(item.object ? item.object->name() : "-");
    return names;
  }
};

TEST_F(DrawListTest, ASpriteLandsWhereTheCameraSeesItWithItsTextureColourAndFlip) {
  auto texture = std::make_shared<Texture2D>();
  auto& sprite = Sprite("Crate", {1, -1, 0}, {2, 1});
  sprite.sprite = texture;
  sprite.colour = Colour{1, 0.5f, 0.25f, 0.8f};
  sprite.flipY = true;
  Build();
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(item.texture, texture.get());
  // The rectangle starts at its top left corner: the centre is one unit right of 640, at 712, less
  // half of the 144 pixel width, which gives 640. Down the screen it is 360 + 72 for y = -1, less
  // half of 72, which gives 396.
  EXPECT_NEAR(item.rect.x, 640 + 72 - 72, 1e-3);
  EXPECT_NEAR(item.rect.y, 360 + 72 - 36, 1e-3);
  EXPECT_NEAR(item.rect.width, 144, 1e-3);
  EXPECT_NEAR(item.rect.height, 72, 1e-3);
  EXPECT_EQ(item.colour, sprite.colour);
  EXPECT_FALSE(item.flipX);
  EXPECT_TRUE(item.flipY);
  EXPECT_NEAR(item.angle, 0, 1e-3);
}

TEST_F(DrawListTest, ASpritesOffsetMovesItFromItsObjectInTheObjectsUnits) {
  auto& sprite = Sprite("Sign", {1, 0, 0});
  sprite.offset = {1, 0.5f};
  // The scale stretches the offset too: {1, 0.5} becomes {2, 1} units, so the centre lies 3 units
  // right of the screen's centre and 1 unit above it.
  sprite.sceneObject().transform().localScale = {2, 2, 1};
  Build();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_NEAR(list.items[0].rect.x + list.items[0].rect.width / 2, 640 + 72 + 2 * 72, 1e-3);
  EXPECT_NEAR(list.items[0].rect.y + list.items[0].rect.height / 2, 360 - 72, 1e-3);
}

TEST_F(DrawListTest, MovingTheCameraMovesEverySpriteTheOtherWay) {
  Sprite("Crate", {0, 0, 0});
  camera->sceneObject().transform().localPosition = {0.5f, 0.25f, -10};
  Build();
  ASSERT_EQ(list.items.size(), 1u);
  // Half a unit to the right for the camera takes 36 pixels off x, and a quarter of a unit up adds
  // 18 to y. The 72 is half the sprite's size.
  EXPECT_NEAR(list.items[0].rect.x, 640 - 72 - 36, 1e-3);
  EXPECT_NEAR(list.items[0].rect.y, 360 - 72 + 18, 1e-3);
}

TEST_F(DrawListTest, AnOffCentreProjectionShiftsTheViewWhateverTheDepth) {
  camera->orthographic = false;
  camera->aspect = 1280.0f / 720.0f;
  camera->ResetProjection();
  Sprite("Near", {0, 0, 0});
  Sprite("Far", {0, 0, 30});
  Build();
  // With perspective on, the farther sprite sorts first, so index 1 is "Near" and index 0 is
  // "Far".
  const float nearBefore = list.items[1].rect.x + list.items[1].rect.width / 2;
  const float farBefore = list.items[0].rect.x + list.items[0].rect.width / 2;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Far", "Near"}));  // the farther first
  EXPECT_NEAR(nearBefore, 640, 1e-3);

  // A window of the same size moved right by a tenth of its width.
  const Matrix4 p = camera->projection();
  // In a symmetric perspective matrix the first two diagonal entries are 2n / w and 2n / h, so
  // dividing back gives the window's size on the near plane.
  const float n = camera->nearClip, w = 2 * n / p[0][0], h = 2 * n / p[1][1];
  const float left = 0.1f * w - w / 2, bottom = -h / 2;
  // The window now runs from -0.4w to 0.6w. What lay on the camera's axis falls a tenth of the
  // width left of the middle, 128 of 1280 pixels, at either depth.
  camera->projection(Frustum(left, left + w, bottom, bottom + h, n, camera->farClip));
  Build();
  EXPECT_NEAR(list.view.projectionShift.x, -128, 1e-2);
  EXPECT_NEAR(list.view.projectionShift.y, 0, 1e-3);
  EXPECT_NEAR(list.items[1].rect.x + list.items[1].rect.width / 2, nearBefore - 128, 1e-2);
  EXPECT_NEAR(list.items[0].rect.x + list.items[0].rect.width / 2, farBefore - 128, 1e-2);
}

TEST_F(DrawListTest, SpritesDrawBackToFrontByLayerThenOrderThenDepth) {
  struct Case {
    const char* name;
    int layer, order;
    float z;
  };
  // Created out of order so that each key has to do its work: "FrontLayer" comes last despite
  // order -5, and "BackLayer" first despite order 9. "NearLow" and "SameAsNearLow" tie on all
  // three keys and keep the order they were created in.
  const Case cases[] = {{"FrontLayer", 1, -5, 0}, {"BackLayer", -1, 9, 0}, {"HighOrder", 0, 3, 0},
                        {"NearLow", 0, 0, 0},     {"FarLow", 0, 0, 5},     {"SameAsNearLow", 0, 0, 0}};
  for (const Case& c : cases) {
    auto& sprite = Sprite(c.name, {0, 0, c.z});
    sprite.sortingLayer = c.layer;
    sprite.sortingOrder = c.order;
  }
  Build();
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"BackLayer", "FarLow", "NearLow", "SameAsNearLow", "HighOrder", "FrontLayer"}));
}

TEST_F(DrawListTest, WhatIsSwitchedOffTransparentOffScreenOrBeingDestroyedIsNotDrawn) {
  Sprite("Shown", {0, 0, 0});
  Sprite("RendererOff", {0, 0, 0}).enabled(false);
  Sprite("ObjectOff", {0, 0, 0}).sceneObject().SwitchOn(false);
  Sprite("Clear", {0, 0, 0}).colour.a = 0;
  // Its centre is at 640 + 20 * 72 = 2080, so even its left edge, 2008, is past the 1280 pixel
  // screen.
  Sprite("FarRight", {20, 0, 0});
  auto& parent = world.CreateObject("Parent");
  auto& child = parent.CreateChild("Child");
  // The parent has no renderer and gets no item itself; it is there so that the child can later be
  // destroyed through it.
  child.Add<SpriteRenderer>();
  auto& doomed = Sprite("Doomed", {0, 0, 0});
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Shown", "Child", "Doomed"}));

  // Destroyed between frames: the destruction is pending until the next frame ends, and the
  // list built meanwhile never meets it.
  world.Destroy(doomed.sceneObject());
  // The child is not named in this call, yet it has to leave the list along with its parent.
  world.Destroy(parent);
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Shown"}));
  world.Step(0.1f);
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Shown"}));
}

// A sprite that shows by one pixel at any edge is drawn; one past every reach of its corners is
// not. A 2x2 sprite is 144 pixels square; its corners reach 102 pixels from its centre.
TEST_F(DrawListTest, ASpriteIsDrawnWhileAnyOfItShowsAtEachEdge) {
  struct Case {
    const char* name;
    float x, y;  // its centre on screen, in pixels
    bool drawn;
  };
  const Case cases[] = {
      {"LeftIn", -71, 360, true},    {"LeftOut", -110, 360, false},  {"RightIn", 1280 + 71, 360, true},
      {"RightOut", 1280 + 110, 360, false}, {"TopIn", 640, -71, true},    {"TopOut", 640, -110, false},
      {"BottomIn", 640, 720 + 71, true},    {"BottomOut", 640, 720 + 110, false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    Sprite(c.name, {(c.x - 640) / 72, (360 - c.y) / 72, 0});
    if (c.drawn) expected.push_back(c.name);
  }
  Build();
  EXPECT_EQ(Names(), expected);
}

TEST_F(DrawListTest, TurnedScaledAndMirroredSpritesKeepTheirShape) {
  auto& turned = Sprite("Turned", {0, 0, 0}, {2, 1});
  turned.sceneObject().transform().localRotation = AngleAxis(90, kForward);
  auto& scaled = Sprite("Scaled", {0, 0, 0}, {1, 1});
  scaled.sceneObject().transform().localScale = {2, 3, 1};
  auto& mirrored = Sprite("Mirrored", {0, 0, 0}, {1, 1});
  mirrored.sceneObject().transform().localScale = {-1, 1, 1};
  Build();
  // Looked up by object, since the three sprites share a position and the check should not rest on
  // their order.
  const DrawItem* t = list.Find(turned.sceneObject());
  ASSERT_NE(t, nullptr);
  // Turned anticlockwise as the camera looks along +Z: clockwise on screen is negative.
  EXPECT_NEAR(t->angle, -90, 1e-3);
  // The rectangle keeps the unturned size, 144 by 72, and the turn is carried by the angle alone.
  EXPECT_NEAR(t->rect.width, 144, 1e-3);
  EXPECT_NEAR(t->rect.height, 72, 1e-3);
  const DrawItem* s = list.Find(scaled.sceneObject());
  EXPECT_NEAR(s->rect.width, 144, 1e-3);
  EXPECT_NEAR(s->rect.height, 216, 1e-3);
  const DrawItem* m = list.Find(mirrored.sceneObject());
  // A negative scale on x becomes a flip, leaving the width positive and the angle at zero.
  EXPECT_TRUE(m->flipX);
  EXPECT_NEAR(m->angle, 0, 1e-3);
  EXPECT_NEAR(m->rect.width, 72, 1e-3);
}

// What the pointer can be over: an object with a pointer receiver.
class Clickable : public Component, public PointerReceiver {};

TEST_F(DrawListTest, ThePointerIsOverTheFrontmostSpriteThatTakesItUnderIt) {
  auto& back = Sprite("Back", {0, 0, 0}, {4, 4});
  auto& front = Sprite("Front", {1, 0, 0}, {2, 2});
  front.sortingOrder = 1;
  auto& bar = Sprite("Bar", {-5, 0, 0}, {4, 0.5f});
  auto& scenery = Sprite("Scenery", {0, 0, 0}, {20, 20});
  scenery.sortingOrder = 5;  // in front of all, but it takes no pointer
  // A bar 4 units long turned 30 degrees about the view's axis: on screen it rises to the right,
  // as the drawer turns it (the item's angle is -30, clockwise on screen).
  auto& slant = Sprite("Slant", {5, 0, 0}, {4, 0.5f});
  for (auto* s : {&back, &front, &bar, &slant}) s->sceneObject().Add<Clickable>();
  bar.sceneObject().transform().localRotation = AngleAxis(90, kForward);
  slant.sceneObject().transform().localRotation = AngleAxis(30, kForward);
  Build();
  ASSERT_NEAR(list.Find(slant.sceneObject())->angle, -30, 1e-3);
  struct Case {
    Vector2 at;
    const char* over;  // nullptr: nothing
  };
  const Case cases[] = {
      {{640 + 72, 360}, "Front"},         // both under it: the one in front
      {{640 - 100, 360 - 100}, "Back"},   // only the back one
      {{640 + 72 * 2.5f, 360}, nullptr},  // past the back one's right edge
      {{640 - 360, 360 - 100}, "Bar"},    // the upright bar, along its length
      {{640 - 360 - 100, 360}, nullptr},  // beside the turned bar, inside its unturned box
      // 100 pixels from the slanted bar's centre along its length, up and to the right, and the
      // same below to the right, where it would lie turned the other way.
      {{640 + 360 + 86.6f, 360 - 50}, "Slant"},
      {{640 + 360 + 86.6f, 360 + 50}, nullptr},
      {{640 + 360 - 86.6f, 360 + 50}, "Slant"},
  };
  for (const Case& c : cases) {
    SceneObject* over = list.ObjectAt(c.at);
    EXPECT_EQ(over ? over->name() : std::string("nothing"), c.over ? c.over : "nothing") << c.at.x << "," << c.at.y;
  }
  // An object whose destruction is pending is never under the pointer.
  world.Destroy(front.sceneObject());
  EXPECT_EQ(list.ObjectAt({640 + 72, 360}), &back.sceneObject());
}

// A source that fills the screen behind everything.
class Backdrop : public Component, public DrawSource {
 public:
  // The item's object is left unset, so it shows as "-" in the names and can't be what the pointer
  // is over. Layer -100 sorts it behind sprites on the default layer.
  void AddDrawItems(const DrawView& view, std::vector<DrawItem>& items) const override {
    DrawItem item;
    item.rect = Rect{view.projectionShift.x, 0, view.screenWidth, view.screenHeight};
    item.layer = -100;
    items.push_back(item);
  }
};

TEST_F(DrawListTest, DrawSourcesAddTheirOwnItemsAndSortWithTheSprites) {
  Sprite("Crate", {0, 0, 0});
  // Kept in the persistent scene, so the builder has to look for sources there as well.
  auto& backdrop = world.persistentScene().CreateObject("Backdrop").Add<Backdrop>();
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"-", "Crate"}));
  EXPECT_EQ(list.items[0].rect, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(list.ObjectAt({5, 5}), nullptr);  // what fills the screen takes no pointer
  backdrop.enabled(false);
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Crate"}));
  builder.Build(world, nullptr, list);  // without a camera, only the sources
  backdrop.enabled(true);
  builder.Build(world, nullptr, list);
  // The crate is still in the world, but without a camera it has no place on the screen.
  EXPECT_EQ(Names(), (std::vector<std::string>{"-"}));
}

// Tells what view it was given.
struct ViewWatcher : Component, DrawSource {
  mutable DrawView told;
  void AddDrawItems(const DrawView& view, std::vector<DrawItem>&) const override { told = view; }
};

// A scene open beside the active one that has a camera of its own is seen through it; one with
// none, the active scene and the kept-across-loads scene are seen through the main camera. A
// sprite at x = 3 is 216 pixels right of the middle through the main camera at x = 0, and in
// the middle through a camera of its own at x = 3.
TEST_F(DrawListTest, AnOpenSceneIsSeenThroughItsOwnCameraWhenItHasOne) {
  struct Case {
    const char* what;
    bool ownCamera;      // the beside scene has a camera of its own
    bool asked;          // the builder is told each scene's camera
    bool besideActive;   // the beside scene is the active one
    float besideAt;      // where its sprite lands, screen x of the middle
    float mainAt;        // where the first scene's sprite at x = 0 lands
  };
  const Case cases[] = {
      {"a camera of its own", true, true, false, 640, 640},
      {"no camera of its own", false, true, false, 640 + 216, 640},
      {"not told the scenes' cameras", true, false, false, 640 + 216, 640},
      // The active scene is the main view's, whatever camera it has; the other one, here the
      // first scene, is asked for its own (the fixture's, at x = 0).
      {"the beside scene made active", true, true, true, 640 + 216, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w{WorldOptions{.consoleLog = false}};
    auto& eye = w.CreateObject("Eye");
    eye.transform().localPosition = {0, 0, -10};
    Camera& main = eye.Add<Camera>();
    main.orthographic = true;
    auto& first = w.CreateObject("First").Add<SpriteRenderer>();
    first.spriteSize = {1, 1};
    Scene& beside = w.CreateScene("Beside");
    Camera* own = nullptr;
    if (c.ownCamera) {
      auto& eye2 = beside.CreateObject("OwnEye");
      eye2.transform().localPosition = {3, 0, -10};
      own = &eye2.Add<Camera>();
      own->orthographic = true;
    }
    auto& mark = beside.CreateObject("Mark");
    mark.transform().localPosition = {3, 0, 0};
    mark.Add<SpriteRenderer>().spriteSize = {1, 1};
    const auto& watcher = beside.CreateObject("Watcher").Add<ViewWatcher>();
    auto& kept = w.persistentScene().CreateObject("Kept");
    kept.transform().localPosition = {-1, 0, 0};
    kept.Add<SpriteRenderer>().spriteSize = {1, 1};
    if (c.besideActive) w.MakeActiveScene(beside);

    const DrawListBuilder::CameraOfScene cameraOf = [](const Scene& scene) -> const Camera* {
      return scene.FindComponent<Camera>();
    };
    DrawListBuilder b;
    DrawList l;
    b.Build(w, &main, l, c.asked ? cameraOf : nullptr);
    auto middle = [&](const SceneObject& object) {
      const DrawItem* item = l.Find(object);
      return item ? item->rect.x + item->rect.width / 2 : -1.0f;
    };
    EXPECT_NEAR(middle(mark), c.besideAt, 1e-3);
    EXPECT_NEAR(middle(first.sceneObject()), c.mainAt, 1e-3);
    EXPECT_NEAR(middle(kept), 640 - 72, 1e-3);
    // Its draw sources are told the view it is seen through; the list keeps the main one's.
    const bool throughOwn = c.besideAt == 640;
    EXPECT_EQ(watcher.told.viewProjection, ViewProjectionOf(throughOwn ? *own : main));
    EXPECT_EQ(l.view.viewProjection, ViewProjectionOf(main));
  }
}

// Adds the items it is given, each told apart by its angle.
struct Placed : Component, DrawSource {
  std::vector<DrawItem> items;
  void AddDrawItems(const DrawView&, std::vector<DrawItem>& out) const override {
    out.insert(out.end(), items.begin(), items.end());
  }
};

// Whatever the keys, the list is in the order of the rule: layer, then order upward, then the
// farther first, then the order added (the two zeros of a depth are one depth).
TEST_F(DrawListTest, AnyKeysComeBackToFrontInTheOrderAddedAmongEquals) {
  struct Key {
    int layer, order;
    float depth;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
  };
  std::vector<Key> mixed;
  std::uint32_t seed = 7;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1664525u + 1013904223u;
    mixed.push_back(Key{static_cast<int>(seed >> 30) - 1, static_cast<int>((seed >> 20) % 600) - 300,
                        static_cast<float>((seed >> 8) % 7) - 3.0f});
  }
  const std::vector<Case> cases = {
      {"orders across a byte", {{0, 256, 0}, {0, 255, 0}, {0, -1, 0}, {0, 0, 0}, {0, -256, 0}, {0, 65536, 0}}},
      {"layers at the ends of their range", {{INT32_MAX, 0, 0}, {INT32_MIN, 0, 0}, {0, INT32_MIN, 0}, {-1, INT32_MAX, 0}}},
      {"depths of every sign", {{0, 0, -1.5f}, {0, 0, 2.25f}, {0, 0, -0.0f}, {0, 0, 0.0f}, {0, 0, 1e30f}, {0, 0, -1e-30f}}},
      {"equal keys", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 2, 3}, {1, 2, 3}}},
      {"already in order", {{0, 0, 2}, {0, 0, 1}, {0, 1, 5}, {1, 0, 0}}},
      {"a mix", mixed},
  };
  auto& placed = world.CreateObject("Placed").Add<Placed>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    placed.items.clear();
    for (size_t i = 0; i < c.keys.size(); ++i) {
      DrawItem item;
      item.layer = c.keys[i].layer;
      item.order = c.keys[i].order;
      item.depth = c.keys[i].depth;
      item.angle = static_cast<float>(i);
      placed.items.push_back(item);
    }
    std::vector<size_t> expected(c.keys.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
      const Key &x = c.keys[a], &y = c.keys[b];
      if (x.layer != y.layer) return x.layer < y.layer;
      if (x.order != y.order) return x.order < y.order;
      return x.depth > y.depth;
    });
    Build();
    std::vector<size_t> got;
    for (const DrawItem& item : list.items) got.push_back(static_cast<size_t>(item.angle));
    EXPECT_EQ(got, expected);
  }
}

}  // namespace
}  // namespace tide::engine

namespace tide::engine {
namespace {

// A box of its own that the pointer can be over, as a hotspot's region is.
class Boxed : public Component, public PointerReceiver, public PointerRegion {
 public:
  Vector2 centre{0, 0}, size{0, 0};
  bool Region(Vector2& c, Vector2& s) const override {
    c = centre;
    s = size;
    return s.x > 0;
  }
};

TEST_F(DrawListTest, AnObjectWithARegionAndNoPictureIsUnderThePointerInsideItsBox) {
  auto& bell = world.CreateObject("Bell");
  bell.transform().localPosition = {2, 1, 0};
  auto& region = bell.Add<Boxed>();
  region.centre = {1, 0};  // in the object's units: one to the right of it
  region.size = {2, 1};
  auto& turned = world.CreateObject("Turned");
  turned.transform().localPosition = {-4, 0, 0};
  turned.transform().localRotation = AngleAxis(90, kForward);
  turned.transform().localScale = {2, 2, 2};
  auto& upright = turned.Add<Boxed>();
  upright.size = {2, 0.5f};  // turned a quarter and doubled: 1 unit wide, 4 high on screen
  auto& none = world.CreateObject("None").Add<Boxed>();
  none.centre = {0, -3};
  Build();
  const DrawItem* item = list.Find(bell);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->regionOnly);
  struct Case {
    Vector2 at;
    const char* over;
  };
  // The bell's box is centred at (3, 1): pixels (640 + 216, 360 - 72), 144 by 72.
  const Case cases[] = {
      {{640 + 216, 360 - 72}, "Bell"},
      {{640 + 216 + 70, 360 - 72 + 34}, "Bell"},  // inside a corner
      {{640 + 216 + 74, 360 - 72}, nullptr},      // past its right edge
      {{640 + 216, 360 - 72 - 38}, nullptr},      // above it
      {{640 + 144 - 4, 360 - 72}, nullptr},       // left of it, where the object itself is
      {{640 - 288, 360 - 140}, "Turned"},         // along the turned box's length
      {{640 - 288 + 60, 360}, nullptr},           // across it, inside its unturned width
      {{640, 360 + 216}, nullptr},                // a region of no size is nowhere
  };
  for (const Case& c : cases) {
    SceneObject* over = list.ObjectAt(c.at);
    EXPECT_EQ(over ? over->name() : std::string("nothing"), c.over ? c.over : "nothing") << c.at.x << "," << c.at.y;
  }
}

// A builder keeps the last build's order and puts each item straight where it went while the
// keys come in the same sequence: after any change, its list is the one a new builder makes.
TEST_F(DrawListTest, AfterAnyChangeAKeptBuilderMakesTheListANewOneMakes) {
  struct Case {
    const char* what;
    std::function<void(std::vector<SpriteRenderer*>&)> change;
  };
  auto& backdrop = world.persistentScene().CreateObject("Backdrop").Add<Backdrop>();
  backdrop.enabled(false);
  const std::vector<Case> cases = {
      {"nothing", [](auto&) {}},
      {"an order raised", [](auto& s) { s[1]->sortingOrder = 7; }},
      {"a layer lowered", [](auto& s) { s[4]->sortingLayer = -2; }},
      {"moved farther", [](auto& s) { s[2]->sceneObject().transform().localPosition.z = 3; }},
      {"moved on the screen, keys kept", [](auto& s) { s[0]->sceneObject().transform().localPosition.x = 2; }},
      {"switched off", [](auto& s) { s[3]->sceneObject().SwitchOn(false); }},
      {"switched on again", [](auto& s) { s[3]->sceneObject().SwitchOn(true); }},
      {"the last added switched off", [](auto& s) { s[7]->sceneObject().SwitchOn(false); }},
      {"the last added switched on again", [](auto& s) { s[7]->sceneObject().SwitchOn(true); }},
      {"off the screen", [](auto& s) { s[5]->sceneObject().transform().localPosition.x = 40; }},
      {"one gone and one added with the same keys",
       [this](auto& s) {
         world.Destroy(s[6]->sceneObject());
         auto& added = Sprite("Added", {-1, 1, 0});
         added.sortingOrder = s[6]->sortingOrder;
         s[6] = &added;
       }},
      {"the first of all gone", [this](auto& s) { world.Destroy(s[0]->sceneObject()); }},
      {"a source added before them", [&backdrop](auto&) { backdrop.enabled(true); }},
      {"a source gone", [&backdrop](auto&) { backdrop.enabled(false); }},
      {"two swapped in the order added",
       [](auto& s) {
         std::swap(s[1]->sortingOrder, s[2]->sortingOrder);
         std::swap(s[1]->sortingLayer, s[2]->sortingLayer);
       }},
  };
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 8; ++i) {
    auto& sprite = Sprite("S" + std::to_string(i), {static_cast<float>(i % 4) - 2, static_cast<float>(i / 4), 0});
    sprite.sortingOrder = (i * 5) % 3;
    sprites.push_back(&sprite);
  }
  auto summary = [](const DrawList& drawn) {
    std::vector<std::string> lines;
    for (const DrawItem& item : drawn.items)
      lines.push_back(fmt::format("{} {} {} {} {} {}", item.object ? item.object->name() : "-", item.layer, item.order,
                                  item.depth, item.rect.x, item.rect.y));
    return lines;
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(sprites);
    Build();
    DrawListBuilder fresh;
    DrawList expected;
    fresh.Build(world, camera, expected);
    EXPECT_EQ(summary(list), summary(expected));
    world.Step(0.02f);
  }
  // Into another list, or one its reader has emptied: every item is written afresh.
  DrawList other;
  builder.Build(world, camera, other);
  list.items.clear();
  Build();
  DrawListBuilder fresh;
  DrawList expected;
  fresh.Build(world, camera, expected);
  EXPECT_EQ(summary(other), summary(expected));
  EXPECT_EQ(summary(list), summary(expected));
}

// The list places each object from its own translation, rotation and scale without the zero terms
// of Transform::localToWorld's products: what it draws is bit for bit what that matrix gives.
TEST_F(DrawListTest, EveryPlacementIsBitForBitTheOneOfTheTransformsMatrix) {
  struct Case {
    const char* name;
    Vector3 at;
    float degrees;  // about the view's axis
    Vector3 scale;
    Vector2 offset;
    bool child;  // below a turned, scaled parent
  };
  const Case cases[] = {
      {"Plain", {1, -1, 0}, 0, {1, 1, 1}, {0, 0}, false},
      {"NegativeZeros", {-0.0f, -0.0f, -0.0f}, 0, {1, 1, 1}, {0, 0}, false},
      {"Quarter", {0.5f, 0.25f, 2}, 90, {1, 1, 1}, {0, 0}, false},
      {"Half", {-2, 1, 0}, 180, {2, 0.5f, 1}, {0.25f, 0}, false},
      {"Odd", {3.3f, -1.7f, 0.1f}, 37, {1.5f, 1.5f, 1}, {0.1f, -0.2f}, false},
      {"Mirrored", {0, 2, 0}, -90, {-1, 1, 1}, {0, 0}, false},
      {"Child", {1, 0, 0}, 30, {1, 2, 1}, {0, 0.5f}, true},
      {"ChildAtZero", {-0.0f, 0, 0}, 0, {1, 1, 1}, {0, 0}, true},
  };
  auto& parent = world.CreateObject("Parent");
  parent.transform().localPosition = {-1, 0.5f, 0};
  parent.transform().localRotation = AngleAxis(-20, kForward);
  parent.transform().localScale = {1.25f, 0.75f, 1};
  std::vector<const SceneObject*> objects;
  for (const Case& c : cases) {
    SceneObject& object = c.child ? parent.CreateChild(c.name) : world.CreateObject(c.name);
    objects.push_back(&object);
    object.transform().localPosition = c.at;
    object.transform().localRotation = AngleAxis(c.degrees, kForward);
    object.transform().localScale = c.scale;
    auto& sprite = object.Add<SpriteRenderer>();
    sprite.spriteSize = {1.5f, 0.75f};
    sprite.offset = c.offset;
  }
  Build();
  const Matrix4 vp = ViewProjectionOf(*camera);
  const Transform& eye = camera->sceneObject().transform();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const SceneObject& object = *objects[i];
    const DrawItem* item = list.Find(object);
    ASSERT_NE(item, nullptr);
    const Matrix4 toWorld = object.transform().localToWorld();
    const Matrix4 toClip = vp * toWorld;
    const Vector4 centre = toClip[3] + toClip[0] * c.offset.x + toClip[1] * c.offset.y;
    const float hx = 1.5f / 2, hy = 0.75f / 2;
    auto screen = [](const Vector4& v) { return Vector2((v.x / v.w + 1) * 0.5f * 1280, (1 - v.y / v.w) * 0.5f * 720); };
    const Vector2 p00 = screen(centre - toClip[0] * hx - toClip[1] * hy);
    const Vector2 p10 = screen(centre + toClip[0] * hx - toClip[1] * hy);
    const Vector2 p01 = screen(centre - toClip[0] * hx + toClip[1] * hy);
    const Vector2 across = p10 - p00, upward = p01 - p00;
    const float width = glm::length(across), height = glm::length(upward);
    const Vector2 middle = (p10 + p01) * 0.5f;
    float angle = std::atan2(across.y, across.x) * 57.29577951308232f;
    if (across.x * upward.y - across.y * upward.x > 0) angle += 180;
    if (angle > 180) angle -= 360;
    const float depth = glm::dot(Vector3(toWorld[3]) - eye.position(), eye.forward());
    const float expected[] = {middle.x - width / 2, middle.y - height / 2, width, height, angle, depth};
    const float got[] = {item->rect.x, item->rect.y, item->rect.width, item->rect.height, item->angle, item->depth};
    EXPECT_EQ(std::memcmp(got, expected, sizeof got), 0)
        << fmt::format("got {} {} {} {} {} {}, expected {} {} {} {} {} {}", got[0], got[1], got[2], got[3], got[4],
                       got[5], expected[0], expected[1], expected[2], expected[3], expected[4], expected[5]);
  }
}

}  // namespace
}  // namespace tide::engine
