// The built-in slice as the player sees it, drawn with no display at all: the runner's
// screenshots of each state of the slice against the pictures checked in beside this file, and
// of the lighthouse before and after the scripted drag.
//
// To add a state, add a row to kStates below, say
//   {.name = "TheKeepersAnswer", .picture = "keeper_answer", .frames = 90,
//    .timeline = kToTheLighthouse + "62 press Keeper\n63 release\n66 choose next\n67 choose click\n"},
// write its picture once with
//   bash scripts/update-pictures.sh
// then look at tests/window/data/<picture>.png before committing it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "window/png_file.h"

namespace tide::window {
namespace {

namespace fs = std::filesystem;

struct SlicePictureTest : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("tide_slice_pictures_" + std::to_string(::getpid()));
  SlicePictureTest() { fs::create_directories(folder); }
  ~SlicePictureTest() override { fs::remove_all(folder); }

  // Plays the slice for `frames` frames and reads the last one's picture.
  Picture Play(int frames, const std::string& extra = "") {
    const fs::path shot = folder / ("frame" + std::to_string(frames) + ".png");
    // The JVM of the Android back-end takes its own segmentation faults and is no place for a
    // leak check: a sanitizer build's runner is told so, as the runner's own tests tell it.
    const std::string jvm = extra.find("android") != std::string::npos
                                ? "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 "
                                : "";
    const std::string command = jvm + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + TIDEWATER_BIN +
                                "' play --quiet --save-dir '" + (folder / "saves").string() + "' --frames " +
                                std::to_string(frames) + " --screenshot '" + shot.string() + "' " + extra;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Picture picture;
    std::string why;
    EXPECT_TRUE(ReadPng(shot, picture, &why)) << why;
    return picture;
  }
  static const std::uint8_t* At(const Picture& p, int x, int y) {
    return &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
  }
};

// A state of the slice the player sees, and the checked-in picture it must look like.
struct StatePicture {
  const char* name;     // the test's name
  const char* picture;  // its picture: tests/window/data/<picture>.png (several rows may share one)
  int frames;           // the run's last frame, whose picture is taken
  const char* options = "";  // more of the runner's options ("--platform ios", "--window")
  std::string timeline;      // a timeline of the row's own (see docs/timeline.md); the slice's when empty
};

// The player's walk from the harbour to the lighthouse, for a row's own timeline to start with.
const std::string kToTheLighthouse =
    "10 press ExitDoor\n11 release\n20 host ad-complete\n40 press Stairs\n41 release\n"
    "60 press CellarHatch\n61 release\n";

// The slice's own timeline, by frame: the bell at 6, the ad from 10 to 20, the cellar from 21,
// the lighthouse opened beside it at 40, the cellar closed at 60, the parrot at 80.
const StatePicture kStates[] = {
    {.name = "Harbour", .picture = "harbour", .frames = 5},
    // Each back-end's ad looks alike: on the desktop it is the back-end's button, on Android and
    // iOS the host's own, which the window shows while the host has it up.
    {.name = "AdOnTheDesktop", .picture = "interstitial", .frames = 15, .options = "--platform desktop"},
    {.name = "AdOnAndroid", .picture = "interstitial", .frames = 15, .options = "--platform android"},
    {.name = "AdOnIos", .picture = "interstitial", .frames = 15, .options = "--platform ios"},
    {.name = "Cellar", .picture = "cellar", .frames = 30},
    // Each scene through its own camera: the lighthouse's view over the cellar's stairs.
    {.name = "CellarWithTheLighthouseBeside", .picture = "cellar_lighthouse", .frames = 50},
    {.name = "Lighthouse", .picture = "lighthouse", .frames = 70},
    // The keeper's line at the logbook (frame 90) as a subtitle, the parrot in the inventory bar.
    {.name = "Subtitle", .picture = "subtitle", .frames = 100},
    // The parrot taken from the bar: its slot framed, the parrot beside the pointer.
    {.name = "InventoryBar",
     .picture = "inventory_bar",
     .frames = 100,
     .timeline = kToTheLighthouse + "80 press Parrot\n81 release\n90 press 54 54\n91 release\n95 move 700 420\n"},
    // The keeper's conversation: its options as buttons over the scene.
    {.name = "TheKeepersOptions",
     .picture = "keeper_options",
     .frames = 70,
     .timeline = kToTheLighthouse + "62 press Keeper\n63 release\n"},
    // The pause menu over the harbour, its first button picked; and its options, the music down
    // three tenths and "Music +" picked.
    {.name = "PauseMenu", .picture = "pause_menu", .frames = 40, .timeline = "1 host volume 0.8 0.6\n30 pause\n"},
    {.name = "Options",
     .picture = "options",
     .frames = 40,
     .timeline = "1 host volume 0.8 0.6\n30 pause\n31 choose back\n32 choose back\n33 choose click\n"
                 "34 choose click\n35 choose click\n36 choose click\n37 choose next\n"},
};

// How far a picture may stray. Checked-in pictures are a quarter of the screen across (a
// 1280x720 frame averaged over squares of 4x4); a pixel of one differs when any channel is off
// by more than kChannelSlack, and at most kMostDiffering may differ. The slice's smallest
// object, the lighthouse's lever, differs in 64 when it is not drawn, and the harbour's store
// page moved by a quarter of a unit (18 pixels of the frame) in 190.
constexpr int kChannelSlack = 24;
constexpr long kMostDiffering = 16;
constexpr int kShrink = 4;

struct Difference {
  long differing = 0;
  long total = 0;
  int left = 0, top = 0, right = -1, bottom = -1;  // the box around what differs
};

// `shot` at `width` x `height`, each pixel the average of the square of the shot it stands for.
Picture Shrunk(const Picture& shot, int width, int height) {
  const int f = shot.width / width;
  Picture out{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < f; ++dy)
          for (int dx = 0; dx < f; ++dx)
            sum += shot.pixels[(static_cast<size_t>(y * f + dy) * shot.width + (x * f + dx)) * 4 + c];
        out.pixels[(static_cast<size_t>(y) * width + x) * 4 + c] = static_cast<std::uint8_t>((sum + f * f / 2) / (f * f));
      }
  return out;
}

// Two pictures of one size, pixel by pixel; `marked` gets `expected` dimmed with what differs in magenta.
Difference Compare(const Picture& shot, const Picture& expected, Picture& marked) {
  Difference d;
  d.total = static_cast<long>(expected.width) * expected.height;
  d.left = expected.width;
  d.top = expected.height;
  marked = expected;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * expected.width + x) * 4;
      bool differs = false;
      for (size_t c = 0; c < 3; ++c) differs = differs || std::abs(shot.pixels[i + c] - expected.pixels[i + c]) > kChannelSlack;
      for (size_t c = 0; c < 3; ++c) marked.pixels[i + c] = static_cast<std::uint8_t>(expected.pixels[i + c] / 3);
      if (!differs) continue;
      ++d.differing;
      marked.pixels[i] = 255;
      marked.pixels[i + 1] = 0;
      marked.pixels[i + 2] = 255;
      d.left = std::min(d.left, x);
      d.top = std::min(d.top, y);
      d.right = std::max(d.right, x);
      d.bottom = std::max(d.bottom, y);
    }
  return d;
}

void PrintTo(const StatePicture& state, std::ostream* out) { *out << state.name; }

struct SliceStateTest : SlicePictureTest, ::testing::WithParamInterface<StatePicture> {};

TEST_P(SliceStateTest, LooksAsItsCheckedInPicture) {
  const StatePicture& state = GetParam();
  std::string options = state.options;
  if (!state.timeline.empty()) {
    const fs::path timeline = folder / (std::string(state.name) + ".txt");
    std::ofstream(timeline) << state.timeline;
    options += " --timeline '" + timeline.string() + "'";
  }
  const Picture shot = Play(state.frames, options);
  ASSERT_GT(shot.width, 0);
  const fs::path file = fs::path(TIDE_WINDOW_TEST_DATA) / (std::string(state.picture) + ".png");
  std::string why;

  // Rewriting the pictures (scripts/update-pictures.sh): the first row of a picture writes it,
  // the rest of its rows are compared with what it wrote.
  static std::set<std::string> written;
  if (std::getenv("TIDE_UPDATE_PICTURES") && written.insert(state.picture).second) {
    ASSERT_TRUE(WritePng(file, Shrunk(shot, shot.width / kShrink, shot.height / kShrink), &why)) << why;
    GTEST_SKIP() << "wrote " << file;
  }

  Picture expected;
  ASSERT_TRUE(ReadPng(file, expected, &why)) << why << " (write it with scripts/update-pictures.sh)";
  ASSERT_EQ(shot.width, expected.width * kShrink) << file;
  ASSERT_EQ(shot.height, expected.height * kShrink) << file;
  Picture marked;
  const Difference d = Compare(Shrunk(shot, expected.width, expected.height), expected, marked);
  if (d.differing > kMostDiffering) {
    // What was drawn and where it differs, kept for a look.
    const fs::path kept = fs::path(TIDE_PICTURE_FAILURES);
    fs::create_directories(kept);
    WritePng(kept / (std::string(state.name) + ".png"), shot);
    WritePng(kept / (std::string(state.name) + ".differs.png"), marked);
    ADD_FAILURE() << d.differing << " of " << d.total << " pixels differ from " << file << ", within (" << d.left
                  << "," << d.top << ")-(" << d.right << "," << d.bottom << ") of the picture; the frame drawn and "
                  << "where it differs are in " << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(States, SliceStateTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

// The ad's title and panel, on each back-end (the rows above compare the whole picture).
TEST_F(SlicePictureTest, TheInterstitialsTitleIsDrawnOnEveryBackEnd) {
  for (const char* platform : {"desktop", "android", "ios"}) {
    SCOPED_TRACE(platform);
    const Picture shot = Play(15, std::string("--platform ") + platform);  // the ad is up from frame 10 to 20
    // The title's region, the middle of the ad, has the title's light text.
    int light = 0;
    for (int y = shot.height / 2 - 30; y < shot.height / 2 + 30; ++y)
      for (int x = shot.width / 2 - 200; x < shot.width / 2 + 200; ++x)
        if (At(shot, x, y)[0] > 200 && At(shot, x, y)[1] > 200 && At(shot, x, y)[2] > 200) ++light;
    EXPECT_GT(light, 300);
    // And the ad covers the screen inside its 10-pixel margin: the harbour shows through only dimly.
    EXPECT_LT(At(shot, 100, 600)[0], 60);
  }
}

// While the cellar is the main scene, the lighthouse opened beside it (frame 40) is seen through
// its own view, as it is once the cellar has closed (frame 61): right of the cellar's stairs
// (which stand left of x = 400) the two pictures are the same.
TEST_F(SlicePictureTest, TheLighthouseOpenedBesideTheCellarIsSeenThroughItsOwnView) {
  const Picture beside = Play(50), alone = Play(70);
  ASSERT_EQ(beside.width, alone.width);
  long differing = 0, seen = 0;
  for (int y = 0; y < beside.height; ++y)
    for (int x = 400; x < beside.width; ++x, ++seen)
      for (int c = 0; c < 3; ++c)
        if (std::abs(At(beside, x, y)[c] - At(alone, x, y)[c]) > 8) {
          ++differing;
          break;
        }
  EXPECT_EQ(differing, 0) << "of " << seen;
}

TEST_F(SlicePictureTest, TheDragMovesTheLighthouseByThePixelsOfTheCamerasPan) {
  const Picture before = Play(100);  // the drag starts at frame 100
  const fs::path trace = folder / "trace.txt";
  const Picture after = Play(251, "--trace '" + trace.string() + "'");
  // Where the drag camera's object is at frame 250, as the trace inspects it.
  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  std::smatch found;
  const std::string all = text.str();
  ASSERT_TRUE(std::regex_search(all, found,
                                std::regex(R"(\n\s*250 inspect\s+LighthouseView in Lighthouse: at \((-?[0-9.]+),)")))
      << all;
  const double cameraX = std::stod(found[1]);
  constexpr double kOpensAt = -7;  // the lighthouse's view opens on the tower
  ASSERT_LT(cameraX, kOpensAt - 0.5);  // the drag to the right moved the view toward minX
  // 72 pixels a unit (10 units on 720 pixels): the scene moves the other way by as many pixels.
  const int expected = static_cast<int>(std::lround((kOpensAt - cameraX) * 72));

  // The shift that best lines the two pictures up, over the sky and the sea.
  int best = 0;
  double bestScore = std::numeric_limits<double>::max();
  for (int shift = 0; shift <= 300; ++shift) {
    double score = 0;
    for (int y = 0; y < 560; y += 2)
      for (int x = 0; x + shift < before.width; x += 2)
        for (int c = 0; c < 3; ++c) score += std::abs(At(before, x, y)[c] - At(after, x + shift, y)[c]);
    score /= static_cast<double>(before.width - shift);
    if (score < bestScore) {
      bestScore = score;
      best = shift;
    }
  }
  EXPECT_NEAR(best, expected, 1) << "camera at x = " << cameraX;
}

// The bell shakes the harbour's backdrop: while it shakes each frame's picture is moved from
// the one at rest, and once the shake is over (before the ad at frame 10) nothing moves.
TEST_F(SlicePictureTest, TheBellsShakeMovesThePicture) {
  const Picture rest = Play(5);  // the bell is pressed at frame 6
  auto differing = [&](const Picture& shot) {
    long n = 0;
    for (size_t i = 0; i < shot.pixels.size(); i += 4)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(shot.pixels[i + c] - rest.pixels[i + c]) > 8) {
          ++n;
          break;
        }
    return n;
  };
  const long total = static_cast<long>(rest.width) * rest.height;
  EXPECT_EQ(differing(Play(3)), 0);
  for (int frame : {7, 8, 9}) EXPECT_GT(differing(Play(frame)), total / 50) << "frame " << frame;
}

}  // namespace
}  // namespace tide::window
