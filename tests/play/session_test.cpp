// A session's one door: every input enters through Enter, is stamped with the session's frame,
// and is recorded; a real device's input, which has reached the game on its own way, is traced
// and recorded but not played again.

#include "play/session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/world.h"
#include "framework/characters/subtitles.h"
#include "framework/menus/player_menus.h"
#include "framework/save/save_system.h"
#include "framework/services/persistent_services.h"
#include "framework/services/state_handler.h"
#include "play/recording.h"
#include "play/trace.h"
#include "play/session_doubles.h"

namespace tide::play {
namespace {

using doubles::MemoryFile;

using doubles::NoHost;

TEST(Session, EveryInputEntersThroughOneDoorStampedWithTheSessionsFrame) {
  MemoryFile traced, recorded;
  Trace trace(TraceFormat::Text, engine::LogLevel::Error);
  trace.Outputs(traced.file, nullptr);
  Recorder recorder(recorded.file);
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  NoHost host;
  Session session(world, *ContentTypes(), trace, host, &recorder);

  session.BeginFrame(5);
  EXPECT_TRUE(session.Enter(TimelineEvent{0, {"gamepad", "attach"}}, InputFrom::Device));
  session.BeginFrame(6);
  EXPECT_TRUE(session.Enter(TimelineEvent{6, {"gamepad", "press", "A"}}));
  session.BeginFrame(7);
  EXPECT_TRUE(session.Enter(TimelineEvent{7, {"press", "Nowhere"}}, InputFrom::Window));
  EXPECT_FALSE(session.Enter(TimelineEvent{7, {"quit"}}));

  EXPECT_EQ(traced.Text(),
            "    5 input      gamepad attach\n"
            "    6 input      gamepad press A\n"
            "    6 input      gamepad: none is attached\n"  // the device's attach was not played
            "    7 input      press Nowhere\n"
            "    7 input      press: there is no object 'Nowhere' in the open scenes\n"
            "    7 input      quit\n");
  // Recorded at the frame the session was at, whatever the event said.
  EXPECT_EQ(recorded.Text(), "5 gamepad attach\n6 gamepad press A\n7 press Nowhere\n7 quit\n");
  EXPECT_EQ(trace.frame(), 7);
}

// A timeline's save while saving is locked is refused with a line of its own, and writes nothing.
TEST(Session, ALockedSaveIsRefusedWithATraceLine) {
  struct Case {
    bool locked;
    std::string line;
  };
  const Case cases[] = {
      {true, "    0 save       save slot 1: saving is locked; the slot is left as it was\n"},
      {false, "    0 save       saved slot 1 (save_1.json)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked ? "locked" : "unlocked");
    char pattern[] = "/tmp/tide-session-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    MemoryFile traced;
    Trace trace(TraceFormat::Text, engine::LogLevel::Error);
    trace.Outputs(traced.file, nullptr);
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    auto& services = framework::PersistentServices::Get(world);
    services.saveSystem().saveFolder = folder;
    services.playerMenus().lockSave = c.locked;
    NoHost host;
    Session session(world, *ContentTypes(), trace, host, nullptr);
    session.BeginFrame(0);
    session.Enter(TimelineEvent{0, {"save", "1"}});
    EXPECT_EQ(traced.Text(), c.line);
    EXPECT_EQ(std::filesystem::exists(folder / "save_1.json"), !c.locked);
    std::filesystem::remove_all(folder);
  }
}

// While a system lock holds the cursor, the timeline's pointer reaches nothing, and says so.
TEST(Session, ALockedCursorReachesNothing) {
  struct Case {
    bool locked;
    std::string lines;
  };
  const Case cases[] = {
      {true, "    0 input      press Nowhere\n    0 input      press: the cursor is locked\n"},
      {false,
       "    0 input      press Nowhere\n    0 input      press: there is no object 'Nowhere' in the open scenes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked ? "locked" : "unlocked");
    MemoryFile traced;
    Trace trace(TraceFormat::Text, engine::LogLevel::Error);
    trace.Outputs(traced.file, nullptr);
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    framework::PersistentServices::Get(world).stateHandler().SetSystem(framework::GameSystem::Cursor, !c.locked);
    NoHost host;
    Session session(world, *ContentTypes(), trace, host, nullptr);
    session.BeginFrame(0);
    session.Enter(TimelineEvent{0, {"press", "Nowhere"}});
    EXPECT_EQ(traced.Text(), c.lines);
  }
}

// A skip enters like any input: recorded, traced with whose line it ended, and the lines end.
TEST(Session, ASkipEndsTheLinesBeingSpokenAndIsRecorded) {
  MemoryFile traced, recorded;
  Trace trace(TraceFormat::Text, engine::LogLevel::Error);
  trace.Outputs(traced.file, nullptr);
  Recorder recorder(recorded.file);
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  NoHost host;
  Session session(world, *ContentTypes(), trace, host, &recorder);
  auto& subtitles = framework::Subtitles::Get(world);
  subtitles.Say(&world.CreateObject("Keeper"), "Sign the logbook, then.");
  subtitles.Say(nullptr, "I can't use the parrot on the bell.");

  session.BeginFrame(3);
  session.Enter(TimelineEvent{3, {"skip"}}, InputFrom::Window);
  EXPECT_TRUE(subtitles.lines().empty());
  session.BeginFrame(4);
  session.Enter(TimelineEvent{4, {"skip"}});
  EXPECT_EQ(traced.Text(),
            "    3 input      skip\n"
            "    3 input      skip: Keeper's line ends\n"
            "    3 input      skip: the line ends\n"
            "    4 input      skip\n"
            "    4 input      skip: no line is being spoken\n");
  EXPECT_EQ(recorded.Text(), "3 skip\n4 skip\n");
}

}  // namespace
}  // namespace tide::play
