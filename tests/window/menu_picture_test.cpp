// The pause menu and its options as the player sees them, drawn by the runner with no display
// (the whole pictures are compared with checked-in ones among the slice's states): the harbour
// dimmed behind the menu's panel, the picked button ringed, and a volume bar filled as far as
// the host's volume.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "window/png_file.h"

namespace tide::window {
namespace {

namespace fs = std::filesystem;
using Rgb = std::array<int, 3>;

struct MenuPictureTest : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("tide_menu_pictures_" + std::to_string(::getpid()));
  MenuPictureTest() { fs::create_directories(folder); }
  ~MenuPictureTest() override { fs::remove_all(folder); }

  // The last frame of the slice played to a checked-in timeline.
  Picture Play(const std::string& timeline) {
    const fs::path shot = folder / (timeline + ".png");
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TIDEWATER_BIN +
                                "' play --quiet --save-dir '" + (folder / "saves").string() + "' --timeline '" +
                                (fs::path(TIDE_WINDOW_TEST_DATA) / (timeline + "_timeline.txt")).string() +
                                "' --screenshot '" + shot.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Picture picture;
    std::string why;
    EXPECT_TRUE(ReadPng(shot, picture, &why)) << why;
    return picture;
  }
  static Rgb At(const Picture& p, int x, int y) {
    const std::uint8_t* px = &p.pixels[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
    return {px[0], px[1], px[2]};
  }
  static bool Near(const Rgb& a, const Rgb& b, int by = 24) {
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(a[c] - b[c]) > by) return false;
    return true;
  }
  // Whether any pixel of the column's rows from y0 to y1 is near the colour.
  static bool AnyNear(const Picture& p, int x, int y0, int y1, const Rgb& colour) {
    for (int y = y0; y <= y1; ++y)
      if (Near(At(p, x, y), colour, 30)) return true;
    return false;
  }
};

// Where the menus stand on the 1280 x 720 screen: a 560-pixel panel in the middle, rows of 40
// pixels 8 apart under a title row.
constexpr int kPanelLeft = 360, kInnerLeft = 376;
constexpr Rgb kPanel{18, 26, 42}, kPicked{255, 210, 90}, kBarFilled{70, 110, 160}, kBarEmpty{12, 16, 26};

TEST_F(MenuPictureTest, ThePauseMenuStandsOverTheDimmedHarbourWithItsFirstButtonPicked) {
  const Picture shot = Play("pause_menu");
  // Five buttons under the title: the panel is 304 pixels high, from y 208.
  EXPECT_TRUE(Near(At(shot, kPanelLeft + 6, 240), kPanel)) << "the panel's own colour at its left";
  // Resume, the first button (y 264), is picked: ringed in gold; Save (y 312) is not.
  EXPECT_TRUE(AnyNear(shot, 640, 262, 267, kPicked));
  EXPECT_FALSE(AnyNear(shot, 640, 310, 315, kPicked));
  // The harbour shows dimly around the panel: its sky, brown without the menu, is darker.
  const Rgb sky = At(shot, 100, 100);
  EXPECT_LT(sky[0], 110) << "the backdrop dims the scene";
  EXPECT_GT(sky[0], 40) << "the scene still shows through";
}

TEST_F(MenuPictureTest, TheOptionsMusicBarIsFilledToTheHostsSevenTenths) {
  const Picture shot = Play("options");
  // The music bar: between its "-" and "+" (x 504 to 776), in the first row (y 240 to 280),
  // filled to seven tenths; the sound bar full.
  const int barLeft = kInnerLeft + 120 + 8, barWidth = 272;
  EXPECT_TRUE(Near(At(shot, barLeft + barWidth * 6 / 10, 246), kBarFilled));
  EXPECT_TRUE(Near(At(shot, barLeft + barWidth * 8 / 10, 246), kBarEmpty));
  EXPECT_TRUE(Near(At(shot, barLeft + barWidth * 9 / 10, 294), kBarFilled));
  // "Music +" is picked, at the row's right.
  EXPECT_TRUE(AnyNear(shot, 843, 238, 243, kPicked));
}

}  // namespace
}  // namespace tide::window
