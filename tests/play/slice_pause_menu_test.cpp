// The pause menu in the slice: saved from the harbour, walked to the lighthouse, loaded back to
// the harbour from the menu (the load reported to the publisher first), by the keyboard's picks
// and by a gamepad's Start, d-pad, A and B alike; each replays from its recording to the same
// trace. Quitting from the menu ends the run as a quit.

#include <gtest/gtest.h>

#include <string>

#include "play/slice_play_fixture.h"

namespace tide::play {
namespace {

std::size_t At(const std::string& trace, const std::string& part) {
  const std::size_t at = trace.find(part);
  EXPECT_NE(at, std::string::npos) << "no \"" << part << "\" in\n" << trace;
  return at;
}

TEST(SlicePauseMenu, SavedInTheHarbourAndLoadedBackFromTheLighthouseByKeysOrAPadAndReplayed) {
  struct Case {
    const char* what;
    std::string save;  // frames 2 to 9: pause, save to slot 1, back to the game
    std::string load;  // from frame 100: pause, load slot 1
    const char* resumed = "input      choose: back to the game";
  };
  const Case cases[] = {
      {"keys", "2 pause\n3 choose next\n4 choose click\n5 choose click\n6 choose cancel\n7 choose cancel\n",
       "100 pause\n101 choose next\n102 choose next\n103 choose click\n104 choose click\n"},
      {"gamepad",
       "1 gamepad attach\n2 gamepad press Command\n3 gamepad release Command\n4 gamepad press DpadSouth\n"
       "5 gamepad release DpadSouth\n6 gamepad press A\n7 gamepad release A\n8 gamepad press A\n"
       "9 gamepad release A\n9 gamepad press B\n10 gamepad release B\n11 gamepad press B\n",
       "100 gamepad release B\n100 gamepad press Command\n101 gamepad release Command\n102 gamepad axis LeftStickY -0.9\n"
       "103 gamepad axis LeftStickY 0\n104 gamepad axis LeftStickY -0.9\n105 gamepad axis LeftStickY 0\n"
       "106 gamepad press A\n107 gamepad release A\n108 gamepad press A\n"},
      // The pointer on the buttons where the menu draws them on the 1280 x 720 screen: Save and
      // Load in the first screen's second and third rows, slot 1 right of its thumbnail.
      {"pointer", "2 pause\n3 press 640 332\n4 release\n5 press 692 263\n6 release\n7 pause\n8 pause\n",
       "100 pause\n101 press 640 380\n102 release\n103 press 692 263\n104 release\n",
       "input      pause: the game goes on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlicePlay slice;
    PlayOptions recording;
    const auto recorded = slice.folder / "recorded.txt";
    recording.record = recorded.string();
    // The walk starts once the game goes on again.
    std::string walk = "12 press ExitDoor\n13 release\n20 host ad-complete\n40 press Stairs\n41 release\n"
                       "60 press CellarHatch\n61 release\n";
    const std::string trace = slice.Run(c.save + walk + c.load + "115 inspect Bell\n120 quit\n", recording);
    ASSERT_EQ(slice.exitCode, 0) << trace;
    const std::size_t saved = At(trace, "Adventure: The pause menu saved the game in slot 1");
    EXPECT_LT(saved, At(trace, c.resumed));
    At(trace, "the active scene is now Lighthouse");
    // The slot shows where it was saved; picking it reports the load, then loads.
    const std::size_t picked = At(trace, c.what == std::string("pointer") ? "  104 input      release"
                                                                          : "choose: clicks [Slot 1: Harbour, 0:00]");
    const std::size_t reported = At(trace, "facade     LogEvent(\"play\", 0, 0, 0, \"\", \"\", \"\")");
    const std::size_t loaded = At(trace, "Adventure: The pause menu loaded the game from slot 1");
    EXPECT_LT(picked, reported);
    EXPECT_LT(reported, loaded);
    EXPECT_LT(loaded, At(trace, "scene      the active scene is now Harbour"));
    EXPECT_EQ(trace.find("Bell: not in the open scenes"), std::string::npos) << trace;
    EXPECT_EQ(SlicePlay::Count(trace, "LogEvent(\"play\""), 1);

    // The replay starts from no saved games, as the recording did.
    std::filesystem::remove_all(slice.folder / "saves");
    SlicePlay again;
    PlayOptions replay;
    replay.replay = recorded.string();
    EXPECT_EQ(again.Run("", replay), trace);
    EXPECT_EQ(again.exitCode, 0);
  }
}

TEST(SlicePauseMenu, QuitFromTheMenuAsksFirstThenEndsTheRunAsAQuit) {
  SlicePlay slice;
  PlayOptions recording;
  const auto recorded = slice.folder / "recorded.txt";
  recording.record = recorded.string();
  // Back from the last button round to Quit; No; Quit again; Yes.
  const std::string trace = slice.Run(
      "2 pause\n3 choose back\n4 choose click\n5 choose next\n6 choose click\n7 choose back\n8 choose click\n"
      "9 choose click\n50 quit\n",
      recording);
  ASSERT_EQ(slice.exitCode, 0) << trace;
  EXPECT_NE(trace.find("    6 input      choose: clicks [No]"), std::string::npos) << trace;
  EXPECT_NE(trace.find("    9 input      choose: clicks [Yes]"), std::string::npos) << trace;
  EXPECT_NE(trace.find("   10 input      quit\n"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("   50 input"), std::string::npos) << trace;
  SlicePlay again;
  PlayOptions replay;
  replay.replay = recorded.string();
  EXPECT_EQ(again.Run("", replay), trace);
}

TEST(SlicePauseMenu, NoPauseWhileTheAdIsUpOnAnyBackEndAndF11sFullscreenIsTheOptions) {
  for (const auto platform : {engine::RunningPlatform::Desktop, engine::RunningPlatform::IPhone}) {
    SCOPED_TRACE(static_cast<int>(platform));
    SlicePlay slice;
    PlayOptions options;
    options.platform = platform;
    // The ad is up from frame 10 to 20; F11 (the timeline's fullscreen) at 25.
    const std::string trace = slice.Run(
        "10 press ExitDoor\n11 release\n14 pause\n20 host ad-complete\n25 fullscreen\n30 pause\n31 choose back\n"
        "32 choose back\n33 choose click\n34 choose back\n35 choose back\n40 quit\n",
        options);
    ASSERT_EQ(slice.exitCode, 0) << trace;
    EXPECT_NE(trace.find("   14 input      pause: an ad is up; the game cannot be paused until it is over"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("   30 input      pause: the game is paused"), std::string::npos) << trace;
    // Options, then back from its first button to "Fullscreen: On" above "Back".
    EXPECT_NE(trace.find("   35 input      choose: picks [Fullscreen: On]"), std::string::npos) << trace;
  }
}

TEST(SlicePauseMenu, TheSlicesFrenchLabelsFollowTheLanguagePickedInTheOptions) {
  SlicePlay slice;
  // Options (back twice from Resume), then back from its first button round to the language.
  const std::string trace = slice.Run(
      "30 pause\n31 choose back\n32 choose back\n33 choose click\n34 choose back\n35 choose back\n36 choose back\n"
      "37 choose click\n38 choose next\n39 choose cancel\n40 choose next\n41 choose click\n42 choose click\n"
      "43 choose cancel\n44 choose back\n50 quit\n");
  ASSERT_EQ(slice.exitCode, 0) << trace;
  for (const char* line : {"   36 input      choose: picks [Language: English]",
                           "   37 input      choose: clicks [Language: English]",
                           "   38 input      choose: picks [Plein écran: Non]",
                           "   40 input      choose: picks [Sauvegarder]",
                           "   42 input      choose: clicks [Emplacement 1: vide]",
                           "   44 input      choose: picks [Quitter]"})
    EXPECT_NE(trace.find(line), std::string::npos) << line << "\n" << trace;
}

TEST(SlicePauseMenu, APadsStickPicksTheWayItIsPushedAndBBacksOutOnlyOfTheMenu) {
  SlicePlay slice;
  const std::string trace = slice.Run(
      "1 gamepad attach\n2 gamepad press B\n3 gamepad release B\n4 gamepad press Command\n5 gamepad release Command\n"
      "6 gamepad axis LeftStickY 0.9\n7 gamepad axis LeftStickY 0\n8 gamepad axis LeftStickX 0.9\n"
      "9 gamepad axis LeftStickX 0.3\n10 gamepad axis LeftStickX 0.8\n11 gamepad axis LeftStickX -0.9\n"
      "12 gamepad axis LeftStickX 0\n13 gamepad press DpadNorth\n14 gamepad release DpadNorth\n"
      "15 gamepad press B\n20 quit\n");
  ASSERT_EQ(slice.exitCode, 0) << trace;
  for (const char* line : {"    6 input      choose: picks [Quit]",        // up: the one above, round the top
                           "    8 input      choose: picks [Resume]",      // right: the next, round the end
                           "   10 input      choose: picks [Save]",        // past half way again
                           "   11 input      choose: picks [Resume]",      // left: the one before
                           "   13 input      choose: picks [Quit]",        // the d-pad's north
                           "   15 input      choose: back to the game"})
    EXPECT_NE(trace.find(line), std::string::npos) << line << "\n" << trace;
  // B while playing is the game's: nothing backs out.
  EXPECT_EQ(trace.find("    2 input      choose"), std::string::npos) << trace;
  EXPECT_EQ(SlicePlay::Count(trace, "choose:"), 6) << trace;
}

}  // namespace
}  // namespace tide::play
