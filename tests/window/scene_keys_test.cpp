// The window without a mouse: which keys the scene takes (and what they enter into the
// session) while no menu shows, and the marks drawn over the scene for the keyboard's focus and
// a gamepad's cursor.

#include "play_window/scene_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/world.h"
#include "play/host_driver.h"
#include "play/session.h"
#include "play/trace.h"
#include "window/game_window.h"
#include "play/session_doubles.h"

namespace tide::play {
namespace {

using doubles::NoHost;

// A key going down (`down`), held and repeating (`repeat`), or coming up.
struct Key {
  SDL_Keycode code;
  bool down = true;
  bool repeat = false;
  bool shift = false;
};

SDL_KeyboardEvent EventOf(const Key& key) {
  SDL_KeyboardEvent e{};
  e.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
  e.state = key.down ? SDL_PRESSED : SDL_RELEASED;
  e.repeat = key.repeat ? 1 : 0;
  e.keysym.sym = key.code;
  e.keysym.mod = key.shift ? KMOD_LSHIFT : KMOD_NONE;
  return e;
}

TEST(SceneKeys, InTheSceneTheyFocusUseAndPanAndInAMenuTheyAreTheMenus) {
  struct Case {
    const char* what;
    bool menu;
    std::vector<Key> keys;
    std::string taken;    // 1 for each key taken, 0 for one left to the window
    std::string entered;  // what reached the session, in order
  };
  const Case cases[] = {
      {"Tab and Down on, Shift+Tab and Up back, Enter and Space use",
       false,
       {{SDLK_TAB},
        {SDLK_DOWN},
        {SDLK_TAB, true, false, true},
        {SDLK_UP},
        {SDLK_RETURN},
        {SDLK_KP_ENTER},
        {SDLK_SPACE}},
       "1111111",
       "focus next|focus next|focus back|focus back|focus use|focus use|focus use|"},
      {"a held Enter uses once; a key coming up enters nothing",
       false,
       {{SDLK_RETURN}, {SDLK_RETURN, true, true}, {SDLK_RETURN, false}, {SDLK_TAB, false}},
       "1100",
       "focus use|"},
      {"Left and Right pan while held, both at once nowhere",
       false,
       {{SDLK_RIGHT}, {SDLK_RIGHT, true, true}, {SDLK_LEFT}, {SDLK_RIGHT, false}, {SDLK_LEFT, false}},
       "11111",
       "pan 1 0|pan 0 0|pan -1 0|pan 0 0|"},
      {"other keys are the window's", false, {{SDLK_F5}, {SDLK_a}}, "00", ""},
      {"in a menu the arrows, Tab and Enter pick its buttons",
       true,
       {{SDLK_TAB}, {SDLK_DOWN}, {SDLK_LEFT}, {SDLK_RETURN}},
       "0000",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char* data = nullptr;
    size_t size = 0;
    std::FILE* traced = open_memstream(&data, &size);
    std::string taken;
    {
      Trace trace(TraceFormat::Text, engine::LogLevel::Error);
      trace.Outputs(traced, nullptr);
      engine::World world{engine::WorldOptions{.consoleLog = false}};
      NoHost host;
      Session session(world, *ContentTypes(), trace, host, nullptr);
      if (c.menu) {
        engine::HeadlessGui* gui = world.gui().headless();
        ASSERT_NE(gui, nullptr);
        gui->BeginPass();
        gui->Button({10, 10, 100, 30}, "Resume");
        gui->EndPass();
      }
      ASSERT_EQ(session.menuShows(), c.menu);
      SceneKeys keys(session);
      for (const Key& key : c.keys) taken += keys.Key(EventOf(key)) ? '1' : '0';
    }
    std::fclose(traced);
    // The session's own input lines, each event's first.
    std::string entered;
    const std::string text(data, size);
    std::free(data);
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      const std::string body = line.substr(17);
      if (body.rfind("focus ", 0) == 0 || body.rfind("pan ", 0) == 0) entered += body + "|";
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(entered, c.entered);
  }
}

// A pan started in the scene is let go when its key comes up, even once a menu shows.
TEST(SceneKeys, AHeldPanIsLetGoUnderAMenuToo) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  Trace trace(TraceFormat::Text, engine::LogLevel::Error);
  NoHost host;
  Session session(world, *ContentTypes(), trace, host, nullptr);
  std::vector<std::string> lines;
  trace.Watch([&](std::string_view line) { lines.emplace_back(line.substr(17)); });
  SceneKeys keys(session);
  EXPECT_TRUE(keys.Key(EventOf({SDLK_RIGHT})));
  engine::HeadlessGui* gui = world.gui().headless();
  gui->BeginPass();
  gui->Button({10, 10, 100, 30}, "Resume");
  gui->EndPass();
  EXPECT_FALSE(keys.Key(EventOf({SDLK_LEFT})));  // the menu's: a pick
  EXPECT_TRUE(keys.Key(EventOf({SDLK_RIGHT, false})));
  trace.Watch(nullptr);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "pan 1 0");
  EXPECT_EQ(lines[lines.size() - 1], "pan 0 0");
}

}  // namespace
}  // namespace tide::play

namespace tide::window {
namespace {

struct Rgba {
  int r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The ring round the focus with its name above, and the pad's cursor, drawn over an empty
// 320x180 screen off screen.
TEST(SceneMarks, TheFocusIsRingedAndNamedAndThePadsCursorDrawnWhereTheyAre) {
  engine::World world{engine::WorldOptions{.consoleLog = false, .screen = engine::Screen{320, 180}}};
  GameWindow window{world};
  std::string error;
  ASSERT_TRUE(window.Open(WindowOptions{.offscreen = true}, &error)) << error;
  SceneMarks marks;
  window.sceneMarks = [&marks] { return marks; };
  Picture picture;
  auto at = [&picture](int x, int y) {
    const auto* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  auto frame = [&] {
    window.PumpEvents();
    world.Step(1.0f / 60);
    window.Present(engine::DrawList{}, 1.0f / 60, &picture);
  };
  frame();
  const Rgba empty = at(100, 80);
  EXPECT_EQ(at(94, 80), empty);

  marks.focus = engine::Rect{100, 60, 40, 40};
  frame();
  const Rgba ring{255, 226, 120, 255};
  // The ring stands 6 pixels out from what it rings, 3 wide, on every side; inside it is clear.
  EXPECT_EQ(at(94, 80), ring);
  EXPECT_EQ(at(146, 80), ring);
  EXPECT_EQ(at(120, 54), ring);
  EXPECT_EQ(at(120, 106), ring);
  EXPECT_EQ(at(120, 80), empty);
  EXPECT_EQ(at(200, 80), empty);

  // The light pixels of a label's text in the band above the ring, counted.
  auto lightAbove = [&] {
    int light = 0;
    for (int y = 20; y < 50; ++y)
      for (int x = 90; x < 200; ++x) light += at(x, y).r > 200 && at(x, y).g > 200 && at(x, y).b > 200;
    return light;
  };
  EXPECT_EQ(lightAbove(), 0);
  marks.focusLabel = "Exit door";
  frame();
  EXPECT_GT(lightAbove(), 20);
  EXPECT_EQ(at(94, 80), ring);

  marks = SceneMarks{};
  marks.cursor = engine::Vector2(200, 40);
  frame();
  EXPECT_EQ(at(94, 80), empty);  // no focus, no ring
  // The arrow's white body just below and right of its tip, and nothing up and left of it.
  EXPECT_EQ(at(203, 52), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(at(196, 36), empty);
}

}  // namespace
}  // namespace tide::window
