// The window's sound as SDL plays it, read back from SDL's disk audio driver: the keeper's
// line follows the host's volume.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SliceSoundTest : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("tide_slice_sound_" + std::to_string(::getpid()));
  SliceSoundTest() { fs::create_directories(folder); }
  ~SliceSoundTest() override { fs::remove_all(folder); }

  // Plays the walk to the keeper's answer in a window on SDL's dummy video driver, the host
  // setting its volume once the ad is over, and reads what was played: floats at 22,050 a second.
  std::vector<float> Played(const std::string& volume) {
    const fs::path timeline = folder / ("timeline" + volume + ".txt");
    std::ofstream(timeline) << "10 press ExitDoor\n11 release\n20 host ad-complete\n30 host volume " << volume << " "
                            << volume
                            << "\n40 press Stairs\n41 release\n60 press CellarHatch\n61 release\n"
                               "62 press Keeper\n63 release\n66 press OptionButton1\n67 release\n";
    const fs::path raw = folder / ("played" + volume + ".raw");
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
                                "' '" + TIDEWATER_BIN + "' play --quiet --window --frames 240 --save-dir '" +
                                (folder / "saves").string() + "' --timeline '" + timeline.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    float s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    return samples;
  }
  static double Level(const std::vector<float>& samples) {
    double energy = 0;
    for (float s : samples) energy += static_cast<double>(s) * s;
    return std::sqrt(energy);
  }
};

TEST_F(SliceSoundTest, TheKeepersLineIsPlayedAtTheHostsVolume) {
  const std::vector<float> full = Played("1"), fifth = Played("0.2");
  ASSERT_GT(Level(full), 1.0) << "the line was not heard at all";
  EXPECT_NEAR(Level(fifth) / Level(full), 0.2, 0.02);
}

}  // namespace
