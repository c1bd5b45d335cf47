// The built-in slice as the player sees it, drawn with no display at all: the runner's
// screenshots of the interstitial and of the lighthouse before and after the scripted drag.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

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

// Each back-end's ad looks alike: on the desktop it is the back-end's button, on Android and
// iOS the host's own, which the window shows while the host has it up.
TEST_F(SlicePictureTest, TheInterstitialLooksAsCheckedInWithItsTitleDrawnOnEveryBackEnd) {
  Picture expected;
  std::string why;
  ASSERT_TRUE(ReadPng(fs::path(TIDE_WINDOW_TEST_DATA) / "interstitial.png", expected, &why)) << why;
  for (const char* platform : {"desktop", "android", "ios"}) {
    SCOPED_TRACE(platform);
    const Picture shot = Play(15, std::string("--platform ") + platform);  // the ad is up from frame 10 to 20
    ASSERT_EQ(shot.width, expected.width);
    ASSERT_EQ(shot.height, expected.height);
    // At most 1% of the pixels may differ by more than a little in any channel.
    long differing = 0;
    for (size_t i = 0; i < shot.pixels.size(); i += 4)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(shot.pixels[i + c] - expected.pixels[i + c]) > 24) {
          ++differing;
          break;
        }
    const long total = static_cast<long>(shot.width) * shot.height;
    EXPECT_LE(differing, total / 100) << differing << " of " << total << " pixels differ";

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
