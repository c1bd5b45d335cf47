// The slice walked without a mouse, harbour to harbour: by the keyboard's focus and pan, by a
// gamepad the timeline plays and by one played from a script as a real pad (whose cursor's
// presses are made again on replay, not recorded). Each recording replays to the same trace.

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "play/slice_play_fixture.h"

namespace tide::play {
namespace {

std::string FileText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

const std::string kPadWalk = std::string(TIDE_TEST_DATA_DIR) + "/../scripts/walk-pad.txt";

// The pad's walk ends at the frame after its last event.
std::string PadWalkEnd() {
  std::istringstream lines(FileText(kPadWalk));
  int last = 0;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) last = std::stoi(line);
  return std::to_string(last + 1) + " quit\n";
}

// Harbour, cellar, lighthouse, the parrot, the keeper's answer, and the harbour again, in order.
// Empty when the trace has them all, else the first it lacks.
std::string FirstStepMissing(const std::string& trace) {
  const char* steps[] = {"scene      Cellar opened alone",
                         "scene      Lighthouse opened beside the others",
                         "scene      the active scene is now Lighthouse",
                         "The inventory holds 1 of item 7",
                         "Keeper: The lamp has burned every night",
                         "The conversation is over",
                         "scene      Harbour opened alone",
                         "scene      Lighthouse closed"};
  size_t at = 0;
  for (const char* step : steps) {
    at = trace.find(step, at);
    if (at == std::string::npos) return step;
  }
  return {};
}

// The recording's events, without its header and its frames: "focus next", "gamepad press A".
std::vector<std::string> Recorded(const std::string& recording) {
  std::vector<std::string> events;
  std::istringstream lines(recording);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') events.push_back(line.substr(line.find(' ') + 1));
  return events;
}

TEST(SliceWithoutMouse, KeysAndPadsWalkHarbourToHarbourAndReplayToTheSameTrace) {
  struct Case {
    const char* what;
    std::string timeline;
    std::string gamepadScript;
    const char* recordedKinds;  // the first words the recording may hold
  };
  const Case cases[] = {
      {"keys",
       // The door's focus is third from the left; the ad's button is the menu; the stairs; the
       // hatch next to them; the view panned right; the parrot and the keeper the last on
       // screen; his first option, then round to the last; the door two back from him.
       "2 focus next\n3 focus next\n4 focus next\n5 focus use\n10 choose next\n11 choose click\n"
       "20 focus next\n21 focus use\n30 focus next\n31 focus use\n40 pan 1 0\n150 pan 0 0\n"
       "180 focus back\n181 focus use\n190 focus back\n191 focus use\n200 choose next\n201 choose click\n"
       "210 choose back\n211 choose click\n220 focus back\n221 focus back\n222 focus use\n230 quit\n",
       "", " focus choose pan quit "},
      {"a gamepad the timeline plays", FileText(kPadWalk) + PadWalkEnd(), "", " gamepad quit "},
      {"a gamepad from a script, as a real one", PadWalkEnd(), kPadWalk, " gamepad quit "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlicePlay slice;
    PlayOptions recording;
    const auto recorded = slice.folder / "recorded.txt";
    recording.record = recorded.string();
    recording.gamepadScript = c.gamepadScript;
    const std::string trace = slice.Run(c.timeline, recording);
    ASSERT_EQ(slice.exitCode, 0) << trace;
    EXPECT_EQ(FirstStepMissing(trace), "") << trace;
    // What the player did is recorded; what the pad's cursor made of it is made again.
    for (const std::string& event : Recorded(FileText(recorded.string())))
      EXPECT_NE(std::string(c.recordedKinds).find(" " + event.substr(0, event.find(' ')) + " "), std::string::npos)
          << event;

    SlicePlay again;
    PlayOptions replay;
    replay.replay = recorded.string();
    EXPECT_EQ(again.Run("", replay), trace);
    EXPECT_EQ(again.exitCode, 0);
  }
}

// The x of the lighthouse's view at each of its inspections.
std::vector<float> ViewXs(const std::string& trace) {
  std::vector<float> xs;
  const std::string mark = "LighthouseView in Lighthouse: at (";
  for (size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1)) {
    const char* first = trace.data() + at + mark.size();
    float x = 0;
    engine::ReadFloat(first, trace.data() + trace.size(), x);
    xs.push_back(x);
  }
  return xs;
}

// A pan held moves the view that way as a drag the other way would, and only while held (a
// click on the way does not let it go); a scene whose view is not dragged says so.
TEST(SliceWithoutMouse, APanMovesTheViewWhileItIsHeld) {
  SlicePlay slice;
  const std::string trace =
      slice.Run("2 pan 1 0\n3 pan 0 0\n" + std::string(SlicePlay::kToTheLighthouse) +
                "70 inspect LighthouseView\n71 pan 1 0\n100 press 20 20\n101 release\n102 inspect LighthouseView\n"
                "130 inspect LighthouseView\n131 pan 0 0\n200 inspect LighthouseView\n230 inspect LighthouseView\n"
                "231 pan -0.5 0\n260 pan 0 0\n330 inspect LighthouseView\n331 quit\n");
  ASSERT_EQ(slice.exitCode, 0) << trace;
  EXPECT_NE(trace.find("    2 input      pan: the view here is not panned\n"), std::string::npos) << trace;
  EXPECT_EQ(SlicePlay::Count(trace, "not panned"), 1) << trace;
  const std::vector<float> xs = ViewXs(trace);
  ASSERT_EQ(xs.size(), 6u) << trace;
  EXPECT_FLOAT_EQ(xs[0], -7);   // where it opens
  EXPECT_GT(xs[1], xs[0] + 2);  // half a second to the right: 0.1 a frame once up to speed
  EXPECT_GT(xs[2], xs[1] + 2);  // and on past the click
  EXPECT_GT(xs[3], xs[2]);      // coasting a little once let go
  EXPECT_FLOAT_EQ(xs[4], xs[3]);
  EXPECT_LT(xs[5], xs[4] - 1);  // half a second to the left at half speed
}

}  // namespace
}  // namespace tide::play
