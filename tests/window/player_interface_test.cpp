// A line skipped in the window: while a subtitle shows, a press on the scene or the "." key
// enters the session as a "skip", recorded like any input; the press's moves and release go no
// further; a menu's button still takes its press.

#include "play_window/player_interface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/content.h"
#include "engine/gui.h"
#include "engine/render/camera.h"
#include "framework/actions/hotspot.h"
#include "engine/rect.h"
#include "engine/world.h"
#include "framework/characters/subtitles.h"
#include "framework/menus/pause_menu.h"
#include "play/recording.h"
#include "play/session.h"
#include "play/trace.h"
#include "window/game_window.h"
#include "window/window_gui.h"
#include "play/session_doubles.h"

namespace tide::play {
namespace {

using doubles::MemoryFile;

using doubles::NoHost;

// A button of the game's menus, drawn in every GUI pass.
struct MenuButton : engine::Component {
  void OnGui() override { world().gui().Button(engine::Rect{10, 10, 100, 30}, "Pause"); }
};

struct PlayerInterfaceTest : ::testing::Test {
  MemoryFile recorded;
  Trace trace{TraceFormat::Text, engine::LogLevel::Error};
  Recorder recorder{recorded.file};
  engine::World world{engine::WorldOptions{.consoleLog = false, .screen = engine::Screen{320, 180}}};
  NoHost host;
  Session session{world, *ContentTypes(), trace, host, &recorder};
  window::GameWindow window{world};
  PlayerInterface interface{world, session, window};

  PlayerInterfaceTest() {
    std::string error;
    EXPECT_TRUE(window.Open(window::WindowOptions{.offscreen = true}, &error)) << error;
    world.CreateObject("Menus").Add<MenuButton>();
    Frame();
  }
  void Frame() {
    world.Step(1.0f / 60);
    session.EndFrame();
    window.Present(session.drawList(), 1.0f / 60);
  }
  bool Take(engine::PointerAction action, float x, float y) { return interface.TakePointer(action, {x, y}); }
};

TEST_F(PlayerInterfaceTest, WhileALineShowsAPressOnTheSceneSkipsItAndIsTakenWithItsRelease) {
  using A = engine::PointerAction;
  // No line: the window's pointer goes on to the session as it is.
  EXPECT_FALSE(Take(A::Press, 200, 100));
  EXPECT_FALSE(Take(A::Release, 200, 100));
  framework::Subtitles::Get(world).Say(nullptr, "The lamp is lit.");
  EXPECT_FALSE(Take(A::Move, 200, 100));  // a move skips nothing
  EXPECT_FALSE(Take(A::Press, 40, 20));   // on the menu's button: the button's
  EXPECT_FALSE(Take(A::Release, 40, 20));
  EXPECT_FALSE(framework::Subtitles::Get(world).lines().empty());
  EXPECT_TRUE(Take(A::Press, 200, 100));
  EXPECT_TRUE(framework::Subtitles::Get(world).lines().empty());
  EXPECT_TRUE(Take(A::Move, 210, 100));     // the skip's press, moved
  EXPECT_TRUE(Take(A::Release, 210, 100));  // and let go
  EXPECT_FALSE(Take(A::Press, 200, 100));   // the next press is the game's again
  EXPECT_EQ(recorded.Text(), "0 skip\n");
}

// The pause menu covers the game: its line is not skipped behind it.
// While the game plays on beside a line, a press on what can be used uses it; while it waits for
// the line, the press skips the line wherever it is on the scene.
TEST_F(PlayerInterfaceTest, APressOnWhatCanBeUsedSkipsOnlyALineTheGameWaitsFor) {
  auto& door = world.CreateObject("ExitDoor");
  door.Add<framework::Hotspot>().regionSize = {2, 2};  // at the screen's centre
  auto& rig = world.CreateObject("Camera");
  rig.label("MainCamera");
  rig.transform().localPosition = {0, 0, -10};
  auto& camera = rig.Add<engine::Camera>();
  camera.orthographic = true;
  camera.aspect = 320.0f / 180.0f;
  Frame();
  const struct {
    bool waitedFor;
    engine::Vector2 at;
    bool skips;
  } cases[] = {
      {false, {160, 90}, false},  // on the door: the door's
      {false, {40, 150}, true},   // on nothing
      {true, {160, 90}, true},
      {true, {40, 150}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.waitedFor << " " << c.at.x);
    auto& subtitles = framework::Subtitles::Get(world);
    subtitles.Skip();
    subtitles.Say(nullptr, "The lamp is lit.", nullptr, c.waitedFor);
    EXPECT_EQ(Take(engine::PointerAction::Press, c.at.x, c.at.y), c.skips);
    EXPECT_EQ(Take(engine::PointerAction::Release, c.at.x, c.at.y), c.skips);
    EXPECT_EQ(subtitles.lines().empty(), c.skips);
  }
}

TEST_F(PlayerInterfaceTest, UnderThePauseMenuNothingIsSkipped) {
  framework::Subtitles::Get(world).Say(nullptr, "The lamp is lit.");
  framework::PauseMenu::Get(world).Pause();
  ASSERT_TRUE(framework::PauseMenu::Get(world).open());
  EXPECT_FALSE(Take(engine::PointerAction::Press, 300, 170));
  EXPECT_FALSE(Take(engine::PointerAction::Release, 300, 170));
  EXPECT_FALSE(interface.TakeKey('.'));
  EXPECT_FALSE(framework::Subtitles::Get(world).lines().empty());
  EXPECT_EQ(recorded.Text(), "");
}

// The label follows the game's pointer however it moved: a move entered through the session
// (a gamepad's cursor, a replay) labels what it reaches as the window's own pointer does.
TEST_F(PlayerInterfaceTest, TheLabelFollowsThePointerMovedThroughTheSession) {
  interface.FrameDrawn();
  EXPECT_EQ(interface.hud().hover().label, "");  // no pointer yet
  auto& door = world.CreateObject("ExitDoor");
  door.Add<framework::Hotspot>().regionSize = {2, 2};  // a region at the origin: the screen's centre
  auto& rig = world.CreateObject("Camera");
  rig.label("MainCamera");
  rig.transform().localPosition = {0, 0, -10};
  auto& camera = rig.Add<engine::Camera>();
  camera.orthographic = true;
  camera.aspect = 320.0f / 180.0f;
  Frame();
  session.Enter(TimelineEvent{0, {"move", "160", "90"}});
  Frame();
  interface.FrameDrawn();
  EXPECT_EQ(interface.hud().hover().label, "Exit door");
  EXPECT_TRUE(interface.hud().handCursor());
}

// A touch labels what it is on while the finger is down; lifted, it leaves no label behind.
TEST_F(PlayerInterfaceTest, ATouchLabelsOnlyWhileTheFingerIsDown) {
  using A = engine::PointerAction;
  auto& door = world.CreateObject("ExitDoor");
  door.Add<framework::Hotspot>().regionSize = {2, 2};
  auto& rig = world.CreateObject("Camera");
  rig.label("MainCamera");
  rig.transform().localPosition = {0, 0, -10};
  auto& camera = rig.Add<engine::Camera>();
  camera.orthographic = true;
  camera.aspect = 320.0f / 180.0f;
  Frame();
  const struct {
    int touches;  // 0: the mouse
    const char* afterRelease;
  } cases[] = {{1, ""}, {0, "Exit door"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.touches);
    world.pointer().touchCount(c.touches);
    EXPECT_FALSE(Take(A::Press, 160, 90));
    interface.FrameDrawn();
    EXPECT_EQ(interface.hud().hover().label, "Exit door");
    EXPECT_FALSE(Take(A::Release, 160, 90));
    interface.FrameDrawn();
    EXPECT_EQ(interface.hud().hover().label, c.afterRelease);
  }
}

// The right button is the window's to turn into the session's "press X Y right": its press is
// entered so, its release and the middle button go nowhere.
TEST_F(PlayerInterfaceTest, TheRightButtonsPressEntersAsARightPress) {
  using A = engine::PointerAction;
  using B = engine::PointerButton;
  EXPECT_TRUE(interface.TakePointer(A::Press, {40.6f, 20}, B::Secondary));
  EXPECT_TRUE(interface.TakePointer(A::Release, {40, 20}, B::Secondary));
  EXPECT_TRUE(interface.TakePointer(A::Press, {40, 20}, B::Middle));
  EXPECT_FALSE(interface.TakePointer(A::Press, {40, 20}, B::Primary));
  EXPECT_EQ(recorded.Text(), "0 press 40 20 right\n");
}

TEST_F(PlayerInterfaceTest, TheFullStopKeySkipsALineOnlyWhileOneShows) {
  EXPECT_FALSE(interface.TakeKey('.'));
  framework::Subtitles::Get(world).Say(nullptr, "The lamp is lit.");
  EXPECT_FALSE(interface.TakeKey('x'));
  EXPECT_TRUE(interface.TakeKey('.'));
  EXPECT_TRUE(framework::Subtitles::Get(world).lines().empty());
  EXPECT_FALSE(interface.TakeKey('.'));
  EXPECT_EQ(recorded.Text(), "0 skip\n");
}

}  // namespace
}  // namespace tide::play
