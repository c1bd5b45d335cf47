// The scene without a mouse: which objects the keyboard's focus goes over and in what order,
// and what a gamepad's cursor makes of the publisher's joypad record frame by frame.

#include "play/scene_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "framework/input/clickable.h"
#include "framework/services/persistent_services.h"
#include "framework/services/state_handler.h"
#include "play/host_driver.h"
#include "play/session.h"
#include "play/trace.h"
#include "play/session_doubles.h"

namespace tide::play {
namespace {

using engine::Rect;

// Something a click uses, and something the pointer only drags (as the examine button).
class UsedByAClick : public engine::Component, public framework::Clickable {
 public:
  framework::ClickUse clickUse() const override { return framework::ClickUse::Other; }
  void Clicked() override { ++clicks; }
  // Counts the clicks that arrive. SessionFocus reads it to tell a use that reached the object
  // from one that was only traced.
  int clicks = 0;
};
// It takes the pointer but is no Clickable, so the focus must pass over an object that carries
// only this.
class DraggedOnly : public engine::Component, public engine::PointerReceiver {};

// A draw list filled by hand, so the focus can be tested with no camera and no frame run. The
// items hold handles to objects the world owns, and the list is declared after the world so that
// it goes first.
struct Scene {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  engine::DrawList list;
  Scene() {
    list.view.screenWidth = 1280;
    list.view.screenHeight = 720;
  }
  engine::SceneObject& Usable(const char* name) {
    auto& object = world.CreateObject(name);
    object.Add<UsedByAClick>();
    return object;
  }
  // Each call adds one item, even for an object drawn before, and the items stay in call order.
  // The test that moves items[1] depends on that order.
  void Draw(engine::SceneObject& object, Rect rect) {
    engine::DrawItem item;
    item.rect = rect;
    item.object = engine::Handle<engine::SceneObject>(object);
    list.items.push_back(item);
  }
};

std::vector<std::string> Names(const std::vector<SceneTarget>& targets) {
  std::vector<std::string> names;
  for (const auto& t : targets) names.push_back(t.object->name());
  return names;
}

// Targets are ordered by the x of their middles: Edge 10, Bell 170, High and Low both 520, Door
// 940. The tie goes to the smaller y, so High comes before Low though it was drawn later. Away has
// its middle at 1300, past 1280, and is left out. View and Sky are on screen but have nothing a
// click uses.
TEST(SceneFocus, GoesLeftToRightOverTheUsableObjectsWhoseMiddleIsOnScreen) {
  Scene s;
  auto& door = s.Usable("Door");
  auto& bell = s.Usable("Bell");
  auto& low = s.Usable("Low");
  auto& high = s.Usable("High");
  auto& away = s.Usable("Away");
  auto& edge = s.Usable("Edge");
  auto& view = s.world.CreateObject("View");
  view.Add<DraggedOnly>();
  auto& sky = s.world.CreateObject("Sky");
  s.Draw(sky, {0, 0, 1280, 720});
  s.Draw(door, {900, 300, 80, 160});
  // The bell's picture and, drawn apart, its region: one target round both.
  s.Draw(bell, {100, 100, 40, 40});
  s.Draw(bell, {200, 200, 40, 40});
  s.Draw(low, {500, 600, 40, 40});
  s.Draw(high, {500, 50, 40, 40});
  s.Draw(away, {1250, 300, 100, 100});  // its middle past the right edge
  s.Draw(edge, {-30, 650, 80, 40});     // its middle just inside the left one
  s.Draw(view, {600, 300, 50, 50});

  const std::vector<SceneTarget> targets = UsableOnScreen(s.list);
  EXPECT_EQ(Names(targets), (std::vector<std::string>{"Edge", "Bell", "High", "Low", "Door"}));
  ASSERT_EQ(targets.size(), 5u);
  // The two pictures span 100 to 240 on both axes, hence a side of 140.
  EXPECT_EQ(targets[1].rect, (Rect{100, 100, 140, 140}));

  struct Step {
    int step;
    const char* focused;
  };
  // The first step on, with nothing focused yet, lands on the first target. The later steps wrap:
  // back from Edge gives Door, and on from Door gives Edge.
  const Step walk[] = {{+1, "Edge"}, {+1, "Bell"}, {-1, "Edge"}, {-1, "Door"}, {+1, "Edge"}};
  SceneFocus focus;
  for (const Step& w : walk) {
    engine::SceneObject* now = focus.Move(s.list, w.step);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->name(), w.focused);
  }
  ASSERT_TRUE(focus.Focused(s.list));
  // The rectangle comes back whole, with the part left of the screen not cut off.
  EXPECT_EQ(focus.Focused(s.list)->rect, (Rect{-30, 650, 80, 40}));
}

TEST(SceneFocus, AFocusNoLongerOnScreenStartsAgainFromTheEnds) {
  struct Case {
    const char* what;
    int step;
    const char* after;
  };
  // Had the focus kept its old place in the row, a step on from Middle would give Right and a step
  // back Left. The expected names are the other way round, so the two behaviours can't be
  // confused.
  const Case cases[] = {{"a step on goes to the first", +1, "Left"}, {"a step back goes to the last", -1, "Right"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    auto& left = s.Usable("Left");
    auto& middle = s.Usable("Middle");
    auto& right = s.Usable("Right");
    s.Draw(left, {100, 300, 40, 40});
    s.Draw(middle, {600, 300, 40, 40});
    s.Draw(right, {1100, 300, 40, 40});
    SceneFocus focus;
    focus.Move(s.list, +1);
    focus.Move(s.list, +1);
    ASSERT_EQ(focus.Focused(s.list)->object, &middle);
    // Item 1 is Middle, the second one drawn. Its middle is now at 2020, and the focus notices at
    // the next call because it is given the list each time.
    s.list.items[1].rect.x = 2000;  // the view panned: the middle one has left the screen
    EXPECT_FALSE(focus.Focused(s.list));
    EXPECT_EQ(focus.Move(s.list, c.step)->name(), c.after);
    EXPECT_EQ(focus.Focused(s.list)->object->name(), c.after);
    (void)left;
    (void)right;
  }
}

TEST(SceneFocus, NothingUsableOnScreenFocusesNothing) {
  Scene s;
  auto& plain = s.world.CreateObject("Rock");
  s.Draw(plain, {100, 100, 40, 40});
  SceneFocus focus;
  EXPECT_EQ(focus.Move(s.list, +1), nullptr);
  EXPECT_FALSE(focus.Focused(s.list));
}

// A frame of the pad: what is held, and whether a menu shows.
struct PadFrame {
  // The defaults are a pad at rest, so an empty {} in a sequence is the frame where everything is
  // let go.
  float leftX = 0, leftY = 0, rightX = 0;
  bool a = false, east = false, west = false, south = false, leftShoulder = false, rightShoulder = false;
  bool menu = false;
};

// Plays the frames through a cursor as the manager refreshes a record (so a button's change
// shows for one frame), and gives every event each frame made, "|" between frames.
std::string Play(PadCursor& cursor, const std::vector<PadFrame>& frames) {
  // One record lasts through all the frames, since a button's change is told against the value set
  // the frame before. Each call to Play starts with a fresh record, while the cursor keeps its
  // state between calls.
  OrvJoypadState pad;
  std::string out;
  for (size_t i = 0; i < frames.size(); ++i) {
    const PadFrame& f = frames[i];
    pad.leftThumbStickX.Set(f.leftX);
    pad.leftThumbStickY.Set(f.leftY);
    pad.rightThumbStickX.Set(f.rightX);
    pad.buttonA.Set(f.a);
    pad.dPadEast.Set(f.east);
    pad.dPadWest.Set(f.west);
    pad.dPadSouth.Set(f.south);
    pad.leftShoulder.Set(f.leftShoulder);
    pad.rightShoulder.Set(f.rightShoulder);
    // A bar stands before each frame but the first, so a frame with no events still shows as a
    // gap: two quiet frames give "|".
    if (i) out += '|';
    std::string frame;
    // The pixel counts expected below hold for this frame time and screen size, and the cursor
    // starts from the middle, 640 360.
    for (const auto& words : cursor.Frame(pad, f.menu, 1.0f / 60, 1280, 720)) {
      if (!frame.empty()) frame += ", ";
      for (size_t i = 0; i < words.size(); ++i) frame += (i ? " " : "") + words[i];
    }
    out += frame;
  }
  return out;
}

TEST(PadCursor, MovesPressesAndPansFromTheJoypadRecord) {
  struct Case {
    const char* what;
    std::vector<PadFrame> frames;
    std::string events;
  };
  PadFrame a, east, south, half, inDeadZone, roundsUp, menu, menuA, rightShoulder, leftShoulder, stickPan;
  a.a = true;
  east.east = true;
  south.south = true;
  // Half a push is half of 12 pixels, so x goes 640, 646, 652.
  half.leftX = 0.5f;
  inDeadZone.leftX = 0.19f;
  // A step is 12 * 0.46 = 5.52 pixels, so x is 634.48 and then 628.96, sent as 634 and 629.
  // Unrounded, the axis would give 634.53 and so 635 first. The 629 also shows that the fraction
  // is carried on: stepping from a rounded 634 would give 628.
  roundsUp.leftX = -0.456f;  // counted as -0.46, as a recording keeps it
  menu.menu = true;
  menuA = menu;
  menuA.a = true;
  rightShoulder.rightShoulder = true;
  leftShoulder.leftShoulder = true;
  stickPan.rightX = -0.5f;
  // The stick is pushed fully the other way. If the two were added they would cancel and nothing
  // would move.
  PadFrame eastWithStick = east;
  eastWithStick.leftX = -1;
  PadFrame eastInMenu = east;
  eastInMenu.menu = true;
  // A is still held as the menu appears. The release has to wait for the frame where A is up, or
  // the press would end early.
  PadFrame aThenMenu = a;
  aThenMenu.menu = true;
  // The two shoulders cancel out, so going from the left one alone to both sends "pan 0 0".
  PadFrame bothShoulders = rightShoulder;
  bothShoulders.leftShoulder = true;
  // The strings are compared whole, so a stray event in a quiet frame fails too. A held button or
  // an unchanged pan sends its event once: two frames of the right shoulder give "pan 1 0" and
  // then nothing.
  const Case cases[] = {
      {"A before the cursor has moved presses nothing", {a, {}}, "|"},
      {"the d-pad moves it 12 pixels a frame from the middle, A presses and lets go there",
       {east, east, {}, a, a, {}},
       "move 652 360|move 664 360||press 664 360||release"},
      {"the d-pad goes before the stick", {eastWithStick}, "move 652 360"},
      {"down is down the screen", {south}, "move 640 372"},
      {"the stick moves it as far as it is pushed", {half, half}, "move 646 360|move 652 360"},
      {"inside the dead zone it stays", {inDeadZone, inDeadZone}, "|"},
      {"an axis counts in hundredths", {roundsUp, roundsUp}, "move 634 360|move 629 360"},
      {"a menu's pad moves and presses nothing", {east, eastInMenu, menuA}, "move 652 360||"},
      {"nor the frame after a menu, whose pad just closed it", {east, menu, a, {}, a}, "move 652 360||||press 652 360"},
      {"a press goes up when A does, menu or not", {east, a, aThenMenu, menu}, "move 652 360|press 652 360||release"},
      {"the shoulders pan, and let go",
       {rightShoulder, rightShoulder, {}, leftShoulder, bothShoulders},
       "pan 1 0||pan 0 0|pan -1 0|pan 0 0"},
      {"the right stick pans as far as it is pushed", {stickPan, {}}, "pan -0.5 0|pan 0 0"},
      {"a menu lets a pan go", {rightShoulder, PadFrame{.rightShoulder = true, .menu = true}}, "pan 1 0|pan 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cursor for each case, because its place, a press under way and the last pan carry over
    // from frame to frame.
    PadCursor cursor;
    EXPECT_EQ(Play(cursor, c.frames), c.events);
  }
}

TEST(PadCursor, StopsAtTheScreensEdge) {
  PadCursor cursor;
  PadFrame west;
  west.west = true;
  // From the middle, 12 pixels a frame: 53 frames to 4, the 54th to the edge, then no move.
  std::string expected;
  // The last x written here is 4, since 640 is 53 * 12 + 4.
  for (int x = 628; x > 0; x -= 12) expected += "move " + std::to_string(x) + " 360|";
  // A full step from 4 would reach -8, so the move stops at 0. The two further bars part the three
  // quiet frames, making 56 bars for 57 frames.
  expected += "move 0 360|||";
  EXPECT_EQ(Play(cursor, std::vector<PadFrame>(57, west)), expected);
  EXPECT_EQ(cursor.position(), engine::Vector2(0, 360));
}

TEST(PadCursor, HidesWhenThePointerMovesOtherwiseUntilThePadMovesItAgain) {
  PadCursor cursor;
  PadFrame east, a;
  east.east = true;
  a.a = true;
  EXPECT_EQ(Play(cursor, {east, {}}), "move 652 360|");
  EXPECT_TRUE(cursor.shown());
  cursor.Hide();
  EXPECT_FALSE(cursor.shown());
  // A hidden cursor sends neither the press nor its release, just like one that has not moved yet.
  EXPECT_EQ(Play(cursor, {a, {}}), "|");
  // Shown again where it was, then a step on.
  EXPECT_EQ(Play(cursor, {east, a}), "move 664 360|press 664 360");
}

using doubles::NoHost;

// The keyboard stands in for the pointer: what it focuses it uses as a click does, and while a
// system lock holds the cursor it reaches nothing either.
TEST(SessionFocus, UsesWhatItFocusesUnlessTheCursorIsLocked) {
  struct Case {
    bool locked;
    int clicks;
    std::string lines;
  };
  const Case cases[] = {
      {false, 1,
       "    1 input      focus use\n    1 input      focus: nothing is focused\n"
       "    1 input      focus next\n    1 input      focus: Box\n"
       "    1 input      focus use\n    1 input      focus: uses Box\n"},
      {true, 0,
       "    1 input      focus use\n    1 input      focus: nothing is focused\n"
       "    1 input      focus next\n    1 input      focus: Box\n"
       "    1 input      focus use\n    1 input      focus: uses Box\n"
       "    1 input      focus: the cursor is locked\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked ? "locked" : "unlocked");
    char* data = nullptr;
    size_t size = 0;
    // The stream's buffer and size can be relied on only after a flush or close, so the text is
    // read after fclose, and the buffer is then the caller's to free.
    std::FILE* traced = open_memstream(&data, &size);
    {
      // The inner block ends the session and the trace before the stream they write to is closed.
      Trace trace(TraceFormat::Text, engine::LogLevel::Error);
      trace.Outputs(traced, nullptr);
      engine::World world{engine::WorldOptions{.consoleLog = false}};
      NoHost host;
      Session session(world, *ContentTypes(), trace, host, nullptr);
      auto& eye = world.CreateObject("Eye");
      eye.Add<engine::Camera>().orthographic = true;
      eye.transform().position(engine::Vector3(0, 0, -10));
      auto& box = world.CreateObject("Box");
      box.Add<engine::SpriteRenderer>().spriteSize = engine::Vector2(2, 2);
      auto& used = box.Add<UsedByAClick>();
      // A whole frame has to run first, because the focus picks from what was last drawn. Frame 1
      // is then begun so that the inputs are stamped with it.
      session.BeginFrame(0);
      world.Step(1.0f / 60);
      session.EndFrame();
      session.BeginFrame(1);
      // Passing false turns the cursor system off, which is the lock. It is set before any input
      // enters.
      framework::PersistentServices::Get(world).stateHandler().SetSystem(framework::GameSystem::Cursor, !c.locked);
      session.Enter(TimelineEvent{1, {"focus", "use"}});
      session.Enter(TimelineEvent{1, {"focus", "next"}});
      // When locked, the focus still moves and this use is still traced, but it ends in the
      // refusal line and the click count stays 0.
      session.Enter(TimelineEvent{1, {"focus", "use"}});
      // Checked inside the block, as the world owns the component and takes it along when it ends.
      EXPECT_EQ(used.clicks, c.clicks);
    }
    std::fclose(traced);
    EXPECT_EQ(std::string(data, size), c.lines);
    std::free(data);
  }
}

}  // namespace
}  // namespace tide::play
