// The slice's interface as the player sees it, drawn with no display: where a subtitle and the
// inventory bar with the parrot taken from it are drawn, in the colours they must have there
// (the state table of slice_picture_test.cpp compares the whole pictures).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "window/png_file.h"

namespace tide::window {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

struct SliceInterfacePictureTest : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("tide_interface_pictures_" + std::to_string(::getpid()));
  SliceInterfacePictureTest() { fs::create_directories(folder); }
  ~SliceInterfacePictureTest() override { fs::remove_all(folder); }

  // Plays the slice (its own timeline, or one given) for `frames` frames; the last one's picture.
  Picture Play(int frames, const std::string& timeline = "") {
    const fs::path shot = folder / "shot.png";
    std::string extra;
    if (!timeline.empty()) {
      std::ofstream(folder / "timeline.txt") << timeline;
      extra = " --timeline '" + (folder / "timeline.txt").string() + "'";
    }
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TIDEWATER_BIN +
                                "' play --quiet --save-dir '" + (folder / "saves").string() + "' --frames " +
                                std::to_string(frames) + " --screenshot '" + shot.string() + "'" + extra;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Picture picture;
    std::string why;
    EXPECT_TRUE(ReadPng(shot, picture, &why)) << why;
    return picture;
  }
  static Rgb At(const Picture& p, int x, int y) {
    const auto* c = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
    return Rgb{c[0], c[1], c[2]};
  }
  // Pixels in a box whose colour passes a test.
  template <class Test>
  static int Count(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(p, x, y)) ? 1 : 0;
    return n;
  }
  static bool Green(Rgb c) { return c.g > 150 && c.r < 120 && c.b < 120; }  // the parrot's feathers
};

// The slice's own timeline: the keeper's line at the logbook (frame 90) shows at frame 99, with
// the parrot, taken at frame 80, in the bar.
TEST_F(SliceInterfacePictureTest, ASubtitleShowsTheSpeakerAndTheLineLowOnTheScreen) {
  const Picture shot = Play(100);
  // Its text, light on a dark box, centred low on the screen; none above it.
  auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 150; };
  EXPECT_GT(Count(shot, 400, 650, 880, 700, light), 300);
  EXPECT_EQ(Count(shot, 400, 600, 880, 650, light), 0);
  // The bar holds the parrot in its first slot, at the top left.
  EXPECT_GT(Count(shot, 28, 28, 80, 80, Green), 200);
}

// The parrot taken from the bar: its slot is framed, and it goes with the pointer.
TEST_F(SliceInterfacePictureTest, TheInventoryBarFramesTheItemSelectedAndItGoesWithThePointer) {
  const Picture shot = Play(100,
                            "10 press ExitDoor\n11 release\n20 host ad-complete\n40 press Stairs\n41 release\n"
                            "60 press CellarHatch\n61 release\n80 press Parrot\n81 release\n"
                            "90 press 54 54\n91 release\n95 move 700 420\n");
  auto frame = [](Rgb c) { return c.r > 230 && c.g > 180 && c.g < 230 && c.b < 120; };
  EXPECT_GT(Count(shot, 17, 17, 22, 90, frame), 150);  // the frame's left side, three pixels round the slot
  EXPECT_GT(Count(shot, 712, 432, 752, 472, Green), 100);  // beside the pointer
}

}  // namespace
}  // namespace tide::window
