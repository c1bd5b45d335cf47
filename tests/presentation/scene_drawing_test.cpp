// What the player sees of the presentation components: the draw list after a frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template.h"
#include "engine/world.h"
#include "framework/camera/background_camera.h"
#include "framework/camera/background_display.h"
#include "framework/camera/main_camera.h"
#include "framework/camera/view_camera.h"
#include "framework/input/player_input.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"
#include "framework/sprites/sprite_fader.h"
#include "presentation/auto_lip_sync.h"
#include "presentation/background_image.h"
#include "presentation/game_camera_2d_drag.h"
#include "presentation/limit_visibility.h"
#include "ui/hotspot_highlight_manager.h"

namespace tide {
namespace {

using framework::BackgroundDisplay;

// A 1280x720 screen; the main camera follows a drag camera, orthographic 10 units high (72
// pixels a unit) or perspective in a 2D game.
struct SceneDrawingTest : ::testing::Test {
  // Members are built in the order written, so the world comes before the objects made in it.
  // camera and drag stay null until MakeCamera, which each test calls first.
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  framework::MainCamera& main = [this]() -> framework::MainCamera& {
    auto& object = world.CreateObject("MainCamera");
    object.label(framework::kMainCameraLabel);
    return object.Add<framework::MainCamera>();
  }();
  framework::PlayerInput& input = world.CreateObject("GameEngine").Add<framework::PlayerInput>();
  engine::SceneObject& rig = world.CreateObject("DragCamera");
  engine::Camera* camera = nullptr;
  GameCamera2DDrag* drag = nullptr;
  engine::DrawListBuilder builder;
  engine::DrawList list;

  // The 2D setting is registered as a resource before any camera component is added, so it is in
  // place from the start. A size of 5 is half the view's height: ten units over 720 pixels give
  // the 72 pixels a unit used in the expected positions.
  void MakeCamera(bool orthographic, bool is2D) {
    auto settings = std::make_shared<framework::Settings>();
    settings->is2D = is2D;
    auto references = std::make_shared<framework::References>();
    references->slot(framework::ManagerKind::Settings) = settings;
    world.resources().Add(framework::References::kResourceName, references);
    rig.transform().localPosition = {0, 0, -10};
    camera = &rig.Add<engine::Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 5;
    camera->aspect = 1280.0f / 720.0f;
    // The projection is worked out from the lens values, so this comes after they are set; a test
    // reads the near window's width back from it.
    camera->ResetProjection();
    drag = &rig.Add<GameCamera2DDrag>();
    main.SetGameCamera(drag);
  }
  engine::SpriteRenderer& Sprite(const char* name, engine::Vector3 at = {0, 0, 0}) {
    auto& object = world.CreateObject(name);
    object.transform().localPosition = at;
    return object.Add<engine::SpriteRenderer>();
  }
  // The list is built after the step, so it shows the state that frame ended in. It is rebuilt in
  // place: pointers from Backdrop or Find are good only until the next call, so tests copy the
  // numbers they compare or look the item up again.
  void Frame(float dt = 1.0f / 60) {
    world.Step(dt);
    builder.Build(world, framework::ViewCamera(world), list);
  }
  // Null when no background is drawn, which the tests use as the sign that it is off. The result
  // points into the current list.
  const engine::DrawItem* Backdrop() const {
    for (const auto& item : list.items)
      if (item.layer == BackgroundDisplay::kDrawLayer) return &item;
    return nullptr;
  }
};

TEST_F(SceneDrawingTest, TheBackgroundFillsTheScreenBehindTheSpritesAndShakes) {
  MakeCamera(true, false);
  // A sorting layer below the default gives the background something low to be behind: it must
  // still be the first item in the list.
  Sprite("Crate").sortingLayer = -5;
  auto& image = world.CreateObject("Backdrop").Add<BackgroundImage>();
  image.backgroundTexture = std::make_shared<engine::Texture2D>();
  Frame();
  EXPECT_EQ(Backdrop(), nullptr);  // off until turned on
  image.TurnOn();
  Frame();
  ASSERT_NE(Backdrop(), nullptr);
  EXPECT_EQ(Backdrop(), &list.items.front());
  EXPECT_EQ(Backdrop()->texture, image.backgroundTexture.get());
  EXPECT_EQ(Backdrop()->rect, (engine::Rect{0, 0, 1280, 720}));

  image.Shake(10, 1);
  Frame();
  const BackgroundDisplay& display = BackgroundDisplay::Get(world);
  const float scale = display.scale();
  EXPECT_GT(scale, 1);
  // While shaking, the picture is enlarged about the screen's centre and then moved by the offset.
  // At a scale of 1.1 it would be 1408 wide and start at -64 plus the offset. The vertical offset
  // is subtracted because screen y runs downwards while the offset's y runs up.
  EXPECT_NEAR(Backdrop()->rect.width, 1280 * scale, 1e-3);
  EXPECT_NEAR(Backdrop()->rect.x, (1280 - 1280 * scale) / 2 + display.offset().x, 1e-3);
  EXPECT_NEAR(Backdrop()->rect.y, (720 - 720 * scale) / 2 - display.offset().y, 1e-3);
  // 70 frames of 1/60 are about 1.17 s, past the shake's one second, so the picture must be back
  // at exactly the screen's size.
  world.Run(70, 1.0f / 60);  // the shake is over after its second
  Frame();
  EXPECT_EQ(Backdrop()->rect, (engine::Rect{0, 0, 1280, 720}));
  image.TurnOff();
  Frame();
  EXPECT_EQ(Backdrop(), nullptr);
}

// Moving the camera right moves the sprites left: 0.5 units at 72 pixels a unit is 36 pixels.
TEST_F(SceneDrawingTest, AnOrthographicDragCameraMovesTheSpritesByItsPan) {
  MakeCamera(true, true);
  auto& crate = Sprite("Crate");
  Frame();
  const float before = list.Find(crate.sceneObject())->rect.x;
  drag->SetPosition({0.5f, 0});
  Frame();
  EXPECT_NEAR(drag->perspectiveOffset.x, 0.5f, 1e-6);
  EXPECT_NEAR(list.Find(crate.sceneObject())->rect.x, before - 0.5f * 72, 1e-3);
}

TEST_F(SceneDrawingTest, APerspectiveDragCameraInA2DGameShiftsTheViewAndTheBackgroundWithIt) {
  MakeCamera(false, true);
  auto& crate = Sprite("Crate", {0, 0, 5});
  auto& image = world.CreateObject("Backdrop").Add<BackgroundImage>();
  image.backgroundTexture = std::make_shared<engine::Texture2D>();
  image.TurnOn();
  Frame();
  const float crateBefore = list.Find(crate.sceneObject())->rect.x;
  // The first entry of a symmetric perspective projection is twice the near distance over the near
  // window's width, so dividing the other way gives that width.
  const float nearWidth = 2 * camera->nearClip / camera->projection()[0][0];
  drag->SetPosition({0.01f, 0});
  Frame();
  EXPECT_EQ(rig.transform().position(), engine::Vector3(0, 0, -10));  // the camera stays put
  // The offset is in near-plane units: a share of the near window's width moves the view by
  // that share of the screen's.
  const float pixels = 0.01f / nearWidth * 1280;
  EXPECT_NEAR(list.view.projectionShift.x, -pixels, 1e-2);
  // Shifting the projection moves every depth by the same number of pixels, so the crate, 15 units
  // from the camera, and the background share one expected value. Moving the camera itself would
  // shift things by their distance.
  EXPECT_NEAR(list.Find(crate.sceneObject())->rect.x, crateBefore - pixels, 1e-2);
  EXPECT_NEAR(Backdrop()->rect.x, -pixels, 1e-2);
}

// The main camera uses the drag camera, so the sign, limited to another one, gets no draw item,
// while the poster, limited to the drag camera, shows that the component does not hide everything.
TEST_F(SceneDrawingTest, ASpriteLimitedToAnotherCameraIsNotDrawn) {
  MakeCamera(true, false);
  auto& other = world.CreateObject("Other").Add<framework::GameCamera>();
  auto& sign = Sprite("Sign");
  sign.sceneObject().Add<LimitVisibility>().limitToCameras->push_back(&other);
  auto& poster = Sprite("Poster");
  poster.sceneObject().Add<LimitVisibility>().limitToCameras->push_back(drag);
  Frame();
  Frame();
  EXPECT_EQ(list.Find(sign.sceneObject()), nullptr);
  EXPECT_NE(list.Find(poster.sceneObject()), nullptr);
}

TEST_F(SceneDrawingTest, TheJawTurnsWhileTheLineIsSpoken) {
  MakeCamera(true, false);
  auto& head = world.CreateObject("Keeper");
  auto& jaw = head.CreateChild("Jaw");
  jaw.Add<engine::SpriteRenderer>().spriteSize = {1, 0.5f};
  auto& audio = head.Add<engine::AudioSource>();
  // Switched off while the component is added and set up, so the jaw bone and the coordinate are
  // in place when it starts.
  head.SwitchOn(false);
  auto& sync = head.Add<AutoLipSync>();
  sync.jawBone = jaw;
  // Z is the axis that turns a sprite within the screen, so the opening shows as a change of the
  // drawn angle.
  sync.coordinateToAffect = AutoLipSync::Coordinate::Z;
  sync.isAdditive = false;
  head.SwitchOn(true);
  Frame();
  EXPECT_NEAR(list.Find(jaw)->angle, 0, 1e-3);
  audio.clip = std::make_shared<engine::AudioClip>(std::vector<float>(22050 * 5, 0.4f), 1, 22050);
  audio.Play();
  for (int i = 0; i < 10; ++i) Frame();
  // Ten frames are well inside the five-second clip. Only the size of the turn is checked, as its
  // direction depends on the sign of the factor.
  EXPECT_GT(std::fabs(list.Find(jaw)->angle), 1);
}

TEST_F(SceneDrawingTest, AHotspotHighlightShowsFadesAndGoes) {
  MakeCamera(true, false);
  auto& manager = world.CreateObject("Highlights").Add<HotspotHighlightManager>();
  auto highlight = std::make_shared<engine::Template>();
  highlight->objectName = "Glow";
  // Runs for each spawned object: it adds a sprite and starts its fade at once, so a highlight
  // begins to vanish as soon as it appears.
  highlight->build = [](engine::SceneObject& object) {
    object.Add<engine::SpriteRenderer>();
    object.Add<framework::SpriteFader>().Fade(framework::SpriteFader::FadeType::FadeOut,
                                              HotspotHighlightManager::kHighlightLife);
  };
  // The index passed to Spawn picks from this list, so index 1 needs at least two entries.
  for (int i = 0; i < 3; ++i) manager.highlights.push_back(highlight);
  engine::SceneObject* glow = HotspotHighlightManager::Spawn(world, 1, {1, 1, 0});
  ASSERT_NE(glow, nullptr);
  Frame();
  ASSERT_NE(list.Find(*glow), nullptr);
  // World x = 0 is at pixel 640, one unit right adds 72, and half the width of a one-unit sprite
  // takes off 36, giving a left edge of 676.
  EXPECT_NEAR(list.Find(*glow)->rect.x, 640 + 72 - 36, 1e-3);
  const float first = list.Find(*glow)->colour.a;
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_NE(list.Find(*glow), nullptr);
  EXPECT_LT(list.Find(*glow)->colour.a, first);
  // The object destroys itself when its life ends, so the raw pointer must not be read after the
  // next loop. The handle turns false instead of dangling.
  engine::Handle<engine::SceneObject> kept(glow);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(kept);
  // An item whose object has been destroyed would give null here, so this shows that the rebuilt
  // list kept nothing of the highlight.
  for (const auto& item : list.items) EXPECT_NE(item.object.get(), nullptr);
}

}  // namespace
}  // namespace tide
