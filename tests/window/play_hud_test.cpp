// What the window shows the player over the scene: the label of what the pointer is over and
// the cursor, and the subtitles of the lines being spoken.

#include "window/play_hud.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "framework/actions/hotspot.h"
#include "framework/characters/subtitles.h"
#include "framework/menus/pause_menu.h"
#include "window/game_window.h"

namespace tide::window {
namespace {

// A 320x180 screen drawn off screen, 18 pixels a unit, with a red hotspot at its centre.
struct PlayHudTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false, .screen = engine::Screen{320, 180}}};
  GameWindow window{world};
  PlayHud hud{world};
  Picture picture;
  engine::SceneObject& bell = world.CreateObject("HarbourBell");

  PlayHudTest() {
    auto& rig = world.CreateObject("Camera");
    rig.label("MainCamera");
    rig.transform().localPosition = {0, 0, -10};
    auto& camera = rig.Add<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.aspect = 320.0f / 180.0f;
    auto& sprite = bell.Add<engine::SpriteRenderer>();
    sprite.spriteSize = {2, 2};
    sprite.colour = engine::Colour{1, 0, 0, 1};
    bell.Add<framework::Hotspot>();
    std::string error;
    EXPECT_TRUE(window.Open(WindowOptions{.offscreen = true}, &error)) << error;
    window.interfaceLayer = [this] { hud.Draw(window.gui()); };
  }
  // A frame drawn, what the pointer is over worked out from it, and the next one drawn with that.
  void Frames() {
    for (int i = 0; i < 2; ++i) {
      window.PumpEvents();
      world.Step(1.0f / 60);
      window.Present(1.0f / 60, &picture);
      hud.Update(window.drawList(), window.gui());
    }
  }
  // Pixels of light text (white, or the subtitles' warm white) in a box of the picture.
  int Light(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x) {
        const auto* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
        if (p[0] > 200 && p[1] > 200 && p[2] > 170) ++n;
      }
    return n;
  }
};

TEST_F(PlayHudTest, OverAHotspotItsLabelShowsBesideThePointerAndTheCursorIsTheHand) {
  const struct {
    engine::Vector2 at;
    const char* label;
  } cases[] = {
      {{160, 90}, "Harbour bell"},  // on the bell
      {{40, 140}, ""},              // on nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    hud.PointerAt(c.at);
    Frames();
    EXPECT_EQ(hud.hover().label, c.label);
    EXPECT_EQ(hud.handCursor(), *c.label != 0);
    // The label's text is drawn just above and right of the pointer, and nowhere else.
    const int x = static_cast<int>(c.at.x), y = static_cast<int>(c.at.y);
    const int beside = Light(x + 10, y - 45, x + 160, y);
    if (*c.label) {
      EXPECT_GT(beside, 40);
    } else {
      EXPECT_EQ(beside, 0);
    }
    EXPECT_EQ(Light(0, 0, 320, 180), beside);
  }
  // With no pointer (a screenshot), nothing is labelled.
  hud.PointerGone();
  Frames();
  EXPECT_EQ(hud.hover().label, "");
  EXPECT_FALSE(hud.handCursor());
  EXPECT_EQ(Light(0, 0, 320, 180), 0);
}

TEST_F(PlayHudTest, ALineBeingSpokenShowsLowOnTheScreenUntilItEnds) {
  auto& subtitles = framework::Subtitles::Get(world);
  subtitles.Say(&bell, "Ding.");
  Frames();
  // Two lines' worth on this small screen ("HarbourBell: Ding." wraps), in its lower half.
  EXPECT_GT(Light(0, 90, 320, 180), 80);
  EXPECT_EQ(Light(0, 0, 320, 90), 0);
  subtitles.Skip();
  Frames();
  EXPECT_EQ(Light(0, 0, 320, 180), 0);
}

// Under the pause menu nothing of the game's is labelled or subtitled.
TEST_F(PlayHudTest, ThePauseMenuCoversTheLabelAndTheSubtitles) {
  framework::Subtitles::Get(world).Say(&bell, "Ding.");
  hud.PointerAt({160, 90});
  Frames();
  ASSERT_EQ(hud.hover().label, "Harbour bell");
  framework::PauseMenu::Get(world).Pause();
  Frames();
  EXPECT_EQ(hud.hover().label, "");
  // The menu looks as it does with no line and no pointer at all.
  const Picture covered = picture;
  framework::Subtitles::Get(world).Skip();
  hud.PointerGone();
  Frames();
  EXPECT_TRUE(covered.pixels == picture.pixels);
}

}  // namespace
}  // namespace tide::window
