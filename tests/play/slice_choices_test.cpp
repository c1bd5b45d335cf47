// Choices made without the pointer: the keyboard's picks (what a window enters for Tab, the
// arrows and Enter) and a gamepad's d-pad, stick and A reach the same buttons a click does,
// and a recording of them replays to the same trace.

#include <gtest/gtest.h>

#include <string>

#include "play/slice_play_fixture.h"

namespace tide::play {
namespace {

// To the keeper without the ad's button clicked: the ad is finished by a pick and a click.
constexpr const char* kByPicksToTheKeeper =
    "10 press ExitDoor\n11 release\n14 choose next\n15 choose click\n40 press Stairs\n41 release\n"
    "60 press CellarHatch\n61 release\n260 press Keeper\n261 release\n";

TEST(SliceChoices, PicksReachTheCellarAndTheKeepersAnswerAndReplayToTheSameTrace) {
  struct Case {
    const char* what;
    std::string choice;  // in the conversation, from frame 262
  };
  const Case cases[] = {
      {"keys", "262 choose next\n263 choose click\n"},
      {"keys, round both ends", "262 choose back\n263 choose back\n264 choose back\n265 choose next\n"
                                 "266 choose click\n"},
      {"gamepad d-pad", "262 gamepad attach\n263 gamepad press DpadSouth\n264 gamepad release DpadSouth\n"
                        "265 gamepad press A\n266 gamepad release A\n"},
      {"gamepad stick down", "262 gamepad attach\n263 gamepad axis LeftStickY -0.9\n264 gamepad axis LeftStickY 0\n"
                        "265 gamepad press A\n266 gamepad release A\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlicePlay slice;
    PlayOptions recording;
    const auto recorded = slice.folder / "recorded.txt";
    recording.record = recorded.string();
    const std::string trace = slice.Run(std::string(kByPicksToTheKeeper) + c.choice + "330 quit\n", recording);
    ASSERT_EQ(slice.exitCode, 0) << trace;
    EXPECT_NE(trace.find("scene      Cellar opened alone"), std::string::npos) << trace;
    EXPECT_NE(trace.find("choose: clicks [Ask about the lamp]"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Keeper: The lamp has burned every night"), std::string::npos) << trace;

    SlicePlay again;
    PlayOptions replay;
    replay.replay = recorded.string();
    EXPECT_EQ(again.Run("", replay), trace);
    EXPECT_EQ(again.exitCode, 0);
  }
}

TEST(SliceChoices, APickWithNoMenuOrAClickWithNothingPickedChoosesNothing) {
  SlicePlay slice;
  const std::string trace = slice.Run(
      "2 choose next\n3 choose click\n4 gamepad attach\n5 gamepad press A\n6 gamepad press DpadSouth\n8 quit\n");
  ASSERT_EQ(slice.exitCode, 0) << trace;
  EXPECT_NE(trace.find("    2 input      choose: there is no button to pick"), std::string::npos) << trace;
  EXPECT_NE(trace.find("    3 input      choose: no button is picked"), std::string::npos) << trace;
  // Outside a menu the pad is the game's: no pick is made.
  EXPECT_EQ(SlicePlay::Count(trace, "choose:"), 2) << trace;
}

}  // namespace
}  // namespace tide::play
