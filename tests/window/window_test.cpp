#include "window/game_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/object_path.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "framework/conversations/conversation.h"
#include "framework/menus/menu_gui.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"
#include "framework/services/state_handler.h"
#include "publisher/orvana.h"
#include "window/window_gui.h"

namespace tide::window {
namespace {

// Holds ints so that the channels print as numbers in a failure; bytes would be streamed as
// characters.
struct Rgba {
  int r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// The colour where no sprite or button was painted, so tests compare against it to find the edges
// of things.
constexpr Rgba kBackdrop{16, 20, 28, 255};

// A 320x180 screen drawn off screen through an orthographic camera 10 units high: 18 pixels a
// unit, the world's origin at the centre.
struct WindowTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false, .screen = engine::Screen{320, 180}}};
  // Declared after the world it refers to, so it is destroyed before it.
  GameWindow window{world};
  Picture picture;

  WindowTest() {
    auto& rig = world.CreateObject("Camera");
    rig.label("MainCamera");
    rig.transform().localPosition = {0, 0, -10};
    auto& camera = rig.Add<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.aspect = 320.0f / 180.0f;
    std::string error;
    EXPECT_TRUE(window.Open(WindowOptions{.offscreen = true}, &error)) << error;
  }
  void Frame() {
    window.PumpEvents();
    world.Step(1.0f / 60);
    window.Present(1.0f / 60, &picture);
  }
  Rgba At(int x, int y) const {
    const auto* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  }
  engine::SpriteRenderer& Sprite(engine::Vector2 size, engine::Colour colour = {}) {
    auto& sprite = world.CreateObject("Sprite").Add<engine::SpriteRenderer>();
    sprite.spriteSize = size;
    sprite.colour = colour;
    return sprite;
  }
};

TEST_F(WindowTest, TheDrawListIsDrawnWhereItSaysInItsColours) {
  Sprite({2, 2}, engine::Colour{1, 0, 0, 1});
  Frame();
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 180);
  EXPECT_EQ(At(160, 90), (Rgba{255, 0, 0, 255}));
  // Two units are 36 pixels, so the square spans x 142 to 178 and y 72 to 108. 17 pixels from the
  // centre is still inside and 19 is outside.
  EXPECT_EQ(At(160 - 17, 90 - 17), (Rgba{255, 0, 0, 255}));  // the 36-pixel square's corner
  EXPECT_EQ(At(160 - 19, 90), kBackdrop);
  EXPECT_EQ(At(5, 5), kBackdrop);
}

TEST_F(WindowTest, ATexturesPixelsAreDrawnAndFlipped) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->width = 2;
  texture->height = 1;
  texture->pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red, then blue
  // At 4 by 2 units the sprite is 72 pixels wide, so each of the two texels covers 36. The probes
  // 18 pixels either side of the centre hit the middle of a texel, clear of any blending where
  // they meet.
  auto& sprite = Sprite({4, 2});
  sprite.sprite = texture;
  Frame();
  EXPECT_EQ(At(160 - 18, 90), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(160 + 18, 90), (Rgba{0, 0, 255, 255}));
  sprite.flipX = true;
  Frame();
  EXPECT_EQ(At(160 - 18, 90), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(160 + 18, 90), (Rgba{255, 0, 0, 255}));
  // New pixels reach the drawer once the texture says they changed.
  texture->pixels = {0, 255, 0, 255, 0, 255, 0, 255};
  texture->PixelsChanged();
  Frame();
  EXPECT_EQ(At(160 - 18, 90), (Rgba{0, 255, 0, 255}));
  // The changed pixels replaced the cached texture; they did not add a second one.
  EXPECT_EQ(window.drawer().cachedTextures(), 1u);
}

// Given the frame's draw list (a session builds one a frame), the window draws that one and
// builds none of its own.
TEST_F(WindowTest, AFramesDrawListGivenIsTheOneDrawn) {
  Sprite({2, 2}, engine::Colour{1, 0, 0, 1});
  world.Step(1.0f / 60);
  window.Present(engine::DrawList{}, 1.0f / 60, &picture);
  EXPECT_EQ(At(160, 90), kBackdrop);
  EXPECT_TRUE(window.drawList().items.empty());
  Frame();
  EXPECT_EQ(At(160, 90), (Rgba{255, 0, 0, 255}));
}

// The window's pointer uses what it clicks by the framework's rules, with no session behind it:
// a press and a release on the keeper start his conversation; a press there let go elsewhere
// does nothing.
TEST_F(WindowTest, APressAndReleaseOnAnObjectUseIt) {
  auto& keeper = Sprite({2, 2});
  auto& conversation = keeper.sceneObject().Add<framework::Conversation>();
  Frame();
  window.Pointer(engine::PointerAction::Press, {160, 90});
  window.Pointer(engine::PointerAction::Release, {300, 170});
  Frame();
  EXPECT_FALSE(conversation.isActive());
  window.Pointer(engine::PointerAction::Press, {160, 90});
  window.Pointer(engine::PointerAction::Release, {161, 91});
  Frame();
  EXPECT_TRUE(conversation.isActive());
}

// While a system lock step has the cursor locked, the window's pointer hands the game nothing:
// a click on the keeper starts no conversation, nor does a press made before the lock and let
// go while it holds; once it is lifted, a click works again.
TEST_F(WindowTest, TheCursorLockKeepsTheWindowsPointerFromTheGame) {
  auto& keeper = Sprite({2, 2});
  auto& conversation = keeper.sceneObject().Add<framework::Conversation>();
  auto& state = framework::PersistentServices::Get(world).stateHandler();
  Frame();
  state.SetSystem(framework::GameSystem::Cursor, false);
  window.Pointer(engine::PointerAction::Press, {160, 90});
  window.Pointer(engine::PointerAction::Release, {160, 90});
  Frame();
  EXPECT_FALSE(conversation.isActive());
  state.SetSystem(framework::GameSystem::Cursor, true);
  window.Pointer(engine::PointerAction::Press, {160, 90});
  state.SetSystem(framework::GameSystem::Cursor, false);
  window.Pointer(engine::PointerAction::Release, {160, 90});
  Frame();
  EXPECT_FALSE(conversation.isActive());
  state.SetSystem(framework::GameSystem::Cursor, true);
  window.Pointer(engine::PointerAction::Press, {160, 90});
  window.Pointer(engine::PointerAction::Release, {160, 90});
  Frame();
  EXPECT_TRUE(conversation.isActive());
}

TEST_F(WindowTest, MenusAreButtonsThePointerAndTheKeyboardClick) {
  auto& services = framework::PersistentServices::Get(world);
  services.sceneObject().Add<framework::MenuGui>();
  auto& menu = services.playerMenus().AddMenu("Pause");
  menu.isVisible = true;
  auto& resume = menu.AddElement("Resume");
  resume.SetLabel(0, 0, "Back to the harbour");
  // Given no label, so its button shows the element's own name.
  auto& quit = menu.AddElement("Quit");
  Frame();
  ASSERT_NE(window.gui(), nullptr);
  const auto drawn = window.gui()->drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].caption, "Back to the harbour");
  EXPECT_EQ(drawn[1].caption, "Quit");
  const engine::Rect r = drawn[0].rect;
  EXPECT_NE(At(static_cast<int>(r.x + 4), static_cast<int>(r.y + r.height / 2)), kBackdrop);

  // A press on a button is the GUI's, not the game's; its release there clicks it.
  const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  window.Pointer(engine::PointerAction::Press, centre);
  // The button takes the press, so the game's pointer does not see the mouse as held.
  EXPECT_FALSE(world.pointer().mouseHeld());
  window.Pointer(engine::PointerAction::Release, centre);
  Frame();
  EXPECT_EQ(resume.clicks(), 1);
  // Pressed on one button and let go elsewhere: no click.
  window.Pointer(engine::PointerAction::Press, centre);
  window.Pointer(engine::PointerAction::Release, {300, 170});
  Frame();
  EXPECT_EQ(resume.clicks(), 1);
  // Off the buttons the pointer is the game's.
  window.Pointer(engine::PointerAction::Press, {300, 170});
  EXPECT_TRUE(world.pointer().mouseHeld());
  window.Pointer(engine::PointerAction::Release, {300, 170});

  window.gui()->MoveFocus(1);
  // Two moves end on index 1, the Quit button; the keyboard then clicks it without the pointer.
  window.gui()->MoveFocus(1);
  EXPECT_EQ(window.gui()->focused(), 1);
  EXPECT_TRUE(window.gui()->ClickFocused());
  Frame();
  EXPECT_EQ(quit.clicks(), 1);
  // With two buttons, a step on from index 1 wraps to 0.
  window.gui()->MoveFocus(1);  // round to the first
  EXPECT_EQ(window.gui()->focused(), 0);
}

TEST_F(WindowTest, TheDesktopAdIsAFullScreenButtonWithItsCaptionAndAClickCompletesIt) {
  // ShowAd is static and is given no world, so the binding has to come first.
  Orvana::Bind(world);
  bool completed = false;
  Orvana::ShowAd("{orvana:ad.changescene}", [&] { completed = true; });
  Frame();
  const auto drawn = window.gui()->drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].caption, "Orvana Ad: {orvana:ad.changescene}\n\n(click to complete)");
  // A margin of 10 on each side of 320x180 leaves 300x160.
  EXPECT_EQ(drawn[0].rect, (engine::Rect{10, 10, 300, 160}));
  // The caption is drawn: the button's middle band has the text's light pixels.
  int light = 0;
  // Counts light pixels in place of comparing glyphs, so the check does not hang on the exact
  // shape of the font.
  for (int y = 60; y < 120; ++y)
    for (int x = 20; x < 300; ++x)
      if (At(x, y).r > 200 && At(x, y).g > 200) ++light;
  EXPECT_GT(light, 50);
  window.Pointer(engine::PointerAction::Press, {160, 90});
  window.Pointer(engine::PointerAction::Release, {160, 90});
  // The click is carried out in this frame and calls the callback; the button is looked for again
  // after one more.
  Frame();
  EXPECT_TRUE(completed);
  Frame();
  EXPECT_TRUE(window.gui()->drawn().empty());
}

// The interstitial as a publisher's looks, whoever has it up (the desktop back-end's button or
// the host's own): a title centred on it whatever the tag, and a close control in its top right
// corner only once its count is over.
TEST_F(WindowTest, TheInterstitialHasACentredTitleAndACloseControlAfterItsCount) {
  struct Case {
    const char* name;
    bool host;
  };
  for (const Case& c : {Case{"the desktop's button", false}, Case{"the host's own ad", true}}) {
    SCOPED_TRACE(c.name);
    WindowGui& gui = *window.gui();
    gui.hostAdShowing = nullptr;
    Picture shot;
    auto frame = [&](const char* tag) {
      if (c.host) gui.hostAdShowing = [] { return true; };
      gui.BeginPass();
      if (!c.host)
        gui.Button(engine::Rect{10, 10, 300, 160}, std::string("Orvana Ad: ") + tag + "\n\n(click to complete)");
      gui.EndPass();
      window.Present(engine::DrawList{}, 1.0f / 60, &shot);
    };
    auto at = [&](int x, int y) {
      const auto* p = &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 4];
      return Rgba{p[0], p[1], p[2], p[3]};
    };
    auto light = [&](int x0, int y0, int x1, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (at(x, y).r > 200 && at(x, y).g > 200 && at(x, y).b > 200) ++n;
      return n;
    };
    frame("{orvana:ad.changescene}");
    const Picture first = shot;
    // The title: light text in the middle band, as much left of the centre as right of it.
    const int left = light(10, 60, 160, 120), right = light(160, 60, 310, 120);
    EXPECT_GT(left, 40);
    EXPECT_NEAR(left, right, (left + right) / 5);
    // Nothing light in the corner before the count is over.
    EXPECT_EQ(light(270, 10, 310, 50), 0);
    // The tag is not drawn: another tag draws the same picture.
    frame("{orvana:ad.another}");
    EXPECT_TRUE(shot.pixels == first.pixels) << "the tag is drawn";
    for (int pass = 2; pass < WindowGui::kCloseAfterPasses; ++pass) frame("{orvana:ad.changescene}");
    EXPECT_EQ(light(270, 10, 310, 50), 0) << "the close control shows before its count is over";
    frame("{orvana:ad.changescene}");
    EXPECT_GT(light(270, 10, 310, 50), 100) << "no close control once the count is over";
    // A pass without the ad: the next ad counts from the start again.
    gui.hostAdShowing = nullptr;
    gui.BeginPass();
    gui.EndPass();
  }
}

TEST_F(WindowTest, ThePointerIsOverTheObjectDrawnUnderIt) {
  struct Clickable : engine::Component, engine::PointerReceiver {
    int presses = 0;
    void PointerPressed(engine::PointerEvent&) override { ++presses; }
  };
  auto& sprite = Sprite({2, 2});
  auto& clickable = sprite.sceneObject().Add<Clickable>();
  Frame();
  window.Pointer(engine::PointerAction::Press, {160, 90});
  // The screen's centre is the world's origin, where the sprite stands. The press alone sets what
  // the pointer is over, with no move before it.
  EXPECT_EQ(world.pointer().over(), &sprite.sceneObject());
  EXPECT_EQ(clickable.presses, 1);
  window.Pointer(engine::PointerAction::Release, {160, 90});
  // The sprite spans x 142 to 178, so this point is well off it.
  window.Pointer(engine::PointerAction::Move, {10, 10});
  EXPECT_EQ(world.pointer().over(), nullptr);
}

TEST_F(WindowTest, SoundIsWhatTheSourcesPlayedThisFrameAtTheirGain) {
  auto clip = std::make_shared<engine::AudioClip>(std::vector<float>(11025, 0.5f), 1, 11025);
  auto& source = world.CreateObject("Speaker").Add<engine::AudioSource>();
  source.clip = clip;
  source.Play();
  window.sound().gain = [](const engine::AudioSource&) { return 0.5f; };
  Frame();
  Frame();
  const auto& mix = window.sound().lastMix();
  ASSERT_EQ(mix.size(), static_cast<size_t>(SoundOut::kRate / 60 + 1));
  EXPECT_NEAR(mix[mix.size() / 2], 0.25f, 0.0025);  // within the resampling filter's ripple
  source.Stop();
  Frame();
  EXPECT_NEAR(window.sound().lastMix()[0], 0.0f, 1e-6);
}

}  // namespace
}  // namespace tide::window

namespace tide::window {
namespace {

// A real window on SDL's dummy video driver: its events go through the pump.
// Speech recorded at 8 kHz is played at the output's rate through a filter: a 1 kHz tone keeps
// next to nothing at its mirrored images (7 and 9 kHz), which a nearest-sample copy puts there.
TEST_F(WindowTest, AClipAtALowRateIsResampledWithoutMirroredImages) {
  std::vector<float> tone(8000);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 1000 * i / 8000.0));
  auto& source = world.CreateObject("Speaker").Add<engine::AudioSource>();
  source.clip = std::make_shared<engine::AudioClip>(tone, 1, 8000);
  source.Play();
  window.sound().gain = [](const engine::AudioSource&) { return 1.0f; };
  // One frame's mix, long after the start: a frame is a whole stretch of the clip.
  for (int frame = 0; frame < 10; ++frame) Frame();
  const std::vector<float> played = window.sound().lastMix();
  auto amplitude = [&](double hz) {
    double re = 0, im = 0;
    for (size_t i = 0; i < played.size(); ++i) {
      const double a = 2 * M_PI * hz * static_cast<double>(i) / SoundOut::kRate;
      re += played[i] * std::cos(a);
      im += played[i] * std::sin(a);
    }
    return 2 * std::sqrt(re * re + im * im) / static_cast<double>(played.size());
  };
  const double tone1k = amplitude(1000);
  EXPECT_NEAR(tone1k, 0.5, 0.05);
  for (double image : {7000.0, 9000.0}) EXPECT_LT(amplitude(image), 0.01 * tone1k) << image << " Hz";
}

// A real window on SDL's dummy video driver: its events go through the pump.
TEST(WindowPumpTest, MouseAndKeysReachTheGameAndControllerEventsStayForTheGamepadLayer) {
  engine::World world{engine::WorldOptions{.consoleLog = false, .screen = engine::Screen{320, 180}}};
  GameWindow window{world};
  std::string error;
  ASSERT_TRUE(window.Open(WindowOptions{.sound = false}, &error)) << error;
  struct Seen {
    engine::PointerAction action;
    engine::Vector2 at;
  };
  std::vector<Seen> seen;
  window.onPointer = [&](engine::PointerAction action, const engine::Vector2& at, engine::PointerButton) {
    seen.push_back({action, at});
  };
  std::vector<int> keys;
  window.onKey = [&](int key) { keys.push_back(key); };

  // Opening a window can queue events of its own; they are dropped so that the counts below cover
  // just what is pushed here.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Takes the event by value, and SDL copies it into its queue, so the one variable can be
  // refilled for the next push.
  auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 40;
  e.button.y = 50;
  push(e);
  // SDL_Event is a union, so it is zeroed before another kind is filled in; otherwise the button's
  // fields would show through as motion data.
  e = SDL_Event{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 60;
  e.motion.y = 50;
  push(e);
  e = SDL_Event{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  push(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 60;
  e.button.y = 50;
  push(e);
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F1;
  push(e);
  // The type is still a key press from the event before; the key alone changes.
  e.key.keysym.sym = SDLK_F5;
  push(e);

  // One call drains the events meant for the window and returns true, as there was no request to
  // quit.
  EXPECT_TRUE(window.PumpEvents());
  // Press, move and release arrive in the order they were pushed; the controller button between
  // them does not become a pointer action.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].action, engine::PointerAction::Press);
  EXPECT_EQ(seen[0].at, engine::Vector2(40, 50));
  EXPECT_EQ(seen[1].action, engine::PointerAction::Move);
  EXPECT_EQ(seen[2].action, engine::PointerAction::Release);
  EXPECT_EQ(seen[2].at, engine::Vector2(60, 50));
  EXPECT_TRUE(window.overlay().visible);  // F1 is the window's own
  EXPECT_EQ(keys, (std::vector<int>{SDLK_F5}));
  // The controller's event is left in the queue for the gamepad layer.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONDOWN), 1);

  e = SDL_Event{};
  e.type = SDL_QUIT;
  push(e);
  // A quit event is reported through the return value, which tells the caller to stop.
  EXPECT_FALSE(window.PumpEvents());
  // Clears the controller event that was left in the queue, which belongs to the process and would
  // otherwise reach a later test.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
}  // namespace tide::window

namespace tide::window {
namespace {

// A shown window (on SDL's dummy video driver) over a 320x180 screen with a red 36-pixel
// square at its centre, and every pointer action that reaches the game.
struct ShownWindowTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false, .screen = engine::Screen{320, 180}}};
  GameWindow window{world};
  Picture picture;
  struct Seen {
    engine::PointerAction action;
    engine::Vector2 at;
  };
  std::vector<Seen> seen;

  ShownWindowTest() {
    auto& rig = world.CreateObject("Camera");
    rig.label("MainCamera");
    rig.transform().localPosition = {0, 0, -10};
    auto& camera = rig.Add<engine::Camera>();
    camera.orthographic = true;
    camera.aspect = 320.0f / 180.0f;
    auto& square = world.CreateObject("Square").Add<engine::SpriteRenderer>();
    square.spriteSize = {2, 2};
    square.colour = engine::Colour{1, 0, 0, 1};
    std::string error;
    EXPECT_TRUE(window.Open(WindowOptions{.sound = false}, &error)) << error;
    window.onPointer = [this](engine::PointerAction action, const engine::Vector2& at, engine::PointerButton) {
      seen.push_back({action, at});
    };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  ~ShownWindowTest() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  void Frame() {
    window.PumpEvents();
    world.Step(1.0f / 60);
    window.Present(1.0f / 60, &picture);
  }
  bool Red(float x, float y) const {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (ix < 0 || iy < 0 || ix >= picture.width || iy >= picture.height) return false;
    const auto* p = &picture.pixels[(static_cast<size_t>(iy) * picture.width + ix) * 4];
    return p[0] == 255 && p[1] == 0 && p[2] == 0;
  }
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = 1;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = 1;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
};

// However the window is sized the screen is drawn once into it, letterboxed, by whole steps
// where a whole step fits (the art is pixel art); a click lands where the screen shows it.
TEST_F(ShownWindowTest, TheScreenIsScaledOnceIntoTheWindowAndClicksFollowTheScale) {
  struct Case {
    int width, height;
    float scale, left, top;  // where the screen lands in the window
  };
  const Case cases[] = {
      {640, 360, 2, 0, 0},      // twice the screen
      {800, 480, 2, 80, 60},    // room for 2.5: two whole steps, centred
      {480, 270, 1, 80, 45},    // room for 1.5: one whole step
      {640, 480, 2, 0, 60},     // taller: bars above and below
      {160, 90, 0.5f, 0, 0},    // smaller than the screen: scaled down as it must be
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    SDL_SetWindowSize(SDL_GetWindowFromID(1), c.width, c.height);
    for (int i = 0; i < 2; ++i) Frame();
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    auto at = [&](float x, float y) { return Red(c.left + x * c.scale, c.top + y * c.scale); };
    EXPECT_TRUE(at(160, 90));
    EXPECT_TRUE(at(160 - 16, 90 - 16));  // inside the square's corner
    EXPECT_TRUE(at(160 + 16, 90 + 16));
    EXPECT_FALSE(at(160 - 20, 90));  // just outside it
    EXPECT_FALSE(at(160 + 20, 90));
    EXPECT_FALSE(at(160, 90 + 20));

    seen.clear();
    Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.left + 100 * c.scale), static_cast<int>(c.top + 50 * c.scale));
    window.PumpEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].at.x, 100, 1);
    EXPECT_NEAR(seen[0].at.y, 50, 1);
    Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    window.PumpEvents();
  }
}

// With the developer overlay open, what it is over is its own: a press there and the moves and
// release after it never reach the game; elsewhere, or with it hidden, they do.
TEST_F(ShownWindowTest, TheOverlayTakesWhatItIsOver) {
  struct Case {
    bool shown;
    int x, y;
    bool reachesGame;
  };
  const Case cases[] = {
      {true, 100, 100, false},  // on the overlay (it opens at 10,10)
      {true, 3, 3, true},       // beside it
      {false, 100, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shown << " " << c.x << "," << c.y);
    window.overlay().visible = c.shown;
    for (int i = 0; i < 2; ++i) Frame();  // drawn once, so it knows where it is
    seen.clear();
    Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    Mouse(SDL_MOUSEMOTION, c.x + 200, c.y + 50);
    Mouse(SDL_MOUSEBUTTONUP, c.x + 200, c.y + 50);
    window.PumpEvents();
    EXPECT_EQ(seen.size(), c.reachesGame ? 3u : 0u);
    // The next press off it is the game's again.
    seen.clear();
    Mouse(SDL_MOUSEBUTTONDOWN, 3, 3);
    Mouse(SDL_MOUSEBUTTONUP, 3, 3);
    window.PumpEvents();
    EXPECT_EQ(seen.size(), 2u);
  }
}

// A touch is the pointer: the first finger presses, moves and releases where the screen shows
// under it, however the window is scaled; a second finger meanwhile is not the pointer.
TEST_F(ShownWindowTest, TheFirstTouchIsThePointerWhereverTheScreenIsScaled) {
  struct Case {
    int width, height;
    float scale, left, top;
  };
  const Case cases[] = {{320, 180, 1, 0, 0}, {800, 480, 2, 80, 60}, {640, 480, 2, 0, 60}};
  auto finger = [](Uint32 type, long long id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    SDL_SetWindowSize(SDL_GetWindowFromID(1), c.width, c.height);
    for (int i = 0; i < 2; ++i) Frame();
    // SDL gives a finger's place from 0 to 1 across the window.
    auto at = [&](float x, float y) {
      return std::pair{(c.left + x * c.scale) / static_cast<float>(c.width),
                       (c.top + y * c.scale) / static_cast<float>(c.height)};
    };
    seen.clear();
    auto [x0, y0] = at(100, 50);
    finger(SDL_FINGERDOWN, 1, x0, y0);
    auto [x1, y1] = at(30, 150);
    finger(SDL_FINGERDOWN, 2, x1, y1);  // a second finger: not the pointer
    finger(SDL_FINGERMOTION, 2, x1, y1);
    auto [x2, y2] = at(120, 60);
    finger(SDL_FINGERMOTION, 1, x2, y2);
    finger(SDL_FINGERUP, 2, x1, y1);
    finger(SDL_FINGERUP, 1, x2, y2);
    window.PumpEvents();
    ASSERT_EQ(seen.size(), 3u);
    const engine::PointerAction actions[] = {engine::PointerAction::Press, engine::PointerAction::Move,
                                             engine::PointerAction::Release};
    const engine::Vector2 places[] = {{100, 50}, {120, 60}, {120, 60}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(seen[i].action, actions[i]) << i;
      EXPECT_NEAR(seen[i].at.x, places[i].x, 1) << i;
      EXPECT_NEAR(seen[i].at.y, places[i].y, 1) << i;
    }
    EXPECT_EQ(world.pointer().touchCount(), 0);
  }
}

// A tap on an object is a click on it, as a mouse's is; a touch that ends elsewhere is not.
TEST_F(ShownWindowTest, ATapOnAnObjectUsesIt) {
  window.onPointer = nullptr;  // to the game, as the window hands it
  auto* square = engine::FindInOpenScenes(world, "Square");
  ASSERT_NE(square, nullptr);
  auto& conversation = square->Add<framework::Conversation>();
  for (int i = 0; i < 2; ++i) Frame();
  auto tap = [](float x0, float y0, float x1, float y1) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.windowID = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x0;
    e.tfinger.y = y0;
    SDL_PushEvent(&e);
    e.type = SDL_FINGERUP;
    e.tfinger.x = x1;
    e.tfinger.y = y1;
    SDL_PushEvent(&e);
  };
  tap(0.5f, 0.5f, 0.9f, 0.9f);  // slid off the square
  Frame();
  Frame();
  EXPECT_FALSE(conversation.isActive());
  tap(0.5f, 0.5f, 0.51f, 0.5f);
  Frame();
  Frame();
  EXPECT_TRUE(conversation.isActive());
}

// Escape asks before it closes the window: once, the game goes on; again, it closes.
TEST_F(ShownWindowTest, EscapeClosesOnlyWhenPressedAgain) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  EXPECT_TRUE(window.PumpEvents());
  Frame();
  SDL_PushEvent(&e);
  EXPECT_FALSE(window.PumpEvents());
}

// With a session's pause menu behind it, Escape pauses instead of asking to quit; F11 and
// Alt+Enter both reach the game as F11 (fullscreen), and the window fills the screen and comes
// back as it is told. Enter alone still clicks.
TEST_F(ShownWindowTest, EscapePausesAndF11OrAltEnterIsFullscreen) {
  int escapes = 0;
  std::vector<int> keys;
  std::vector<std::string> choices;
  window.onEscape = [&] { ++escapes; };
  window.onKey = [&](int key) { keys.push_back(key); };
  window.onChoose = [&](const char* how) { choices.emplace_back(how); };
  auto key = [](SDL_Keycode code, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  key(SDLK_ESCAPE, KMOD_NONE);
  key(SDLK_ESCAPE, KMOD_NONE);
  key(SDLK_F11, KMOD_NONE);
  key(SDLK_RETURN, KMOD_LALT);
  key(SDLK_RETURN, KMOD_NONE);
  EXPECT_TRUE(window.PumpEvents());  // two Escapes do not close it
  EXPECT_EQ(escapes, 2);
  EXPECT_EQ(keys, (std::vector<int>{SDLK_F11, SDLK_F11}));
  EXPECT_EQ(choices, (std::vector<std::string>{"click"}));

  EXPECT_FALSE(window.fullscreen());
  window.Fullscreen(true);
  EXPECT_TRUE(window.fullscreen());
  Frame();
  window.Fullscreen(false);
  EXPECT_FALSE(window.fullscreen());
}

}  // namespace
}  // namespace tide::window
