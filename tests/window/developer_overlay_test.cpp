// The developer overlay's note of changed content: the faults that kept a changed file out of
// the running game show in the overlay in their own colour, and only while it is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "engine/world.h"
#include "window/developer_overlay.h"
#include "window/game_window.h"

namespace tide::window {
namespace {

// A 320x180 screen drawn off screen, the overlay over it.
struct OverlayTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false, .screen = engine::Screen{320, 180}}};
  GameWindow window{world};
  Picture picture;

  OverlayTest() {
    auto& rig = world.CreateObject("Camera");
    rig.label("MainCamera");
    rig.transform().localPosition = {0, 0, -10};
    auto& camera = rig.Add<engine::Camera>();
    camera.orthographic = true;
    camera.aspect = 320.0f / 180.0f;
    std::string error;
    EXPECT_TRUE(window.Open(WindowOptions{.offscreen = true}, &error)) << error;
  }
  // The pixels of the overlay's fault colour, (1, 0.45, 0.4), where a glyph covers them whole.
  void DrawFrames() {
    for (int i = 0; i < 3; ++i) {
      window.PumpEvents();
      world.Step(1.0f / 60);
      window.Present(1.0f / 60, &picture);
    }
  }
  int FaultPixels() {
    DrawFrames();
    int count = 0;
    for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
      if (picture.pixels[i] == 255 && picture.pixels[i + 1] == 115 && picture.pixels[i + 2] == 102) ++count;
    return count;
  }
};

TEST_F(OverlayTest, TheFaultsOfChangedContentShowInTheirColourWhileTheOverlayIsOpen) {
  struct Case {
    const char* what;
    bool shown;
    int frame;
    bool faulty;
    bool red;
  };
  const Case cases[] = {
      {"faults, the overlay open", true, 100, true, true},
      {"faults, the overlay hidden", false, 100, true, false},
      {"a rebuild, the overlay open", true, 100, false, false},
      {"nothing changed yet", true, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.overlay().visible = c.shown;
    window.overlay().contentNote = [&c] {
      return DeveloperOverlay::ContentNote{
          c.frame, c.faulty, {"scenes/lighthouse.json: /objects/3: unknown type \"Hotspott\""}};
    };
    const int red = FaultPixels();
    if (c.red)
      EXPECT_GT(red, 20);
    else
      EXPECT_EQ(red, 0);
  }
}

// The frame-time graph spans the overlay: a graph given a width this GUI library's version does
// not stretch drew as a sliver at the left edge, empty to the eye.
TEST_F(OverlayTest, TheFrameTimeGraphSpansTheOverlay) {
  window.overlay().visible = true;
  for (int i = 0; i < 120; ++i) window.overlay().FrameTook(0.002f + 0.001f * static_cast<float>(i % 7));
  DrawFrames();
  // The graph's frame is the blue box between the first line of text (to y 50) and the
  // first heading (from y 98).
  int widest = 0;
  for (int y = 56; y < 92; ++y) {
    int run = 0;
    for (int x = 0; x < 320; ++x) {
      const size_t i = (static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4;
      const bool blue = picture.pixels[i + 2] > picture.pixels[i] + 30;
      run = blue ? run + 1 : 0;
      widest = std::max(widest, run);
    }
  }
  EXPECT_GT(widest, 200);
}

}  // namespace
}  // namespace tide::window
