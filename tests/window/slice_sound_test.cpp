// The window's sound as SDL plays it, read back from SDL's disk audio driver: the keeper's
// line follows the host's volume.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SliceSoundTest : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("tide_slice_sound_" + std::to_string(::getpid()));
  SliceSoundTest() { fs::create_directories(folder); }
  ~SliceSoundTest() override { fs::remove_all(folder); }

  // Plays the walk to the keeper's answer in a window on SDL's dummy video driver, the host
  // setting its volumes (music, then sound effects) once the ad is over and, with `during`
  // given, again just after the keeper's line has started; reads what was played: floats at
  // 22,050 a second.
  std::vector<float> Played(const std::string& platform, const std::string& volumes, const std::string& during = "") {
    const std::string run = platform + "_" + std::to_string(++runs);
    const fs::path timeline = folder / ("timeline" + run + ".txt");
    std::ofstream(timeline) << "10 press ExitDoor\n11 release\n20 host ad-complete\n30 host volume " << volumes
                            << "\n40 press Stairs\n41 release\n60 press CellarHatch\n61 release\n"
                               "62 press Keeper\n63 release\n66 press OptionButton1\n67 release\n"
                            << (during.empty() ? "" : "68 host volume " + during + "\n");
    const fs::path raw = folder / ("played" + run + ".raw");
    // The JVM of the Android back-end takes its own segmentation faults and is no place for a
    // leak check: a sanitizer build's runner is told so, as the runner's own tests tell it.
    const std::string jvm =
        platform == "android" ? "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 " : "";
    const std::string command = jvm + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                                raw.string() + "' '" + TIDEWATER_BIN + "' play --quiet --window --frames 240 --platform " +
                                platform + " --save-dir '" + (folder / "saves").string() + "' --timeline '" +
                                timeline.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    float s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    return samples;
  }
  int runs = 0;
  static double Level(const std::vector<float>& samples) {
    double energy = 0;
    for (float s : samples) energy += static_cast<double>(s) * s;
    return std::sqrt(energy);
  }
};

// The line is heard at the volume its speaker read from the host as it started: on the desktop
// the editor's one volume, on Android the host's sound-effect volume with its music (the master
// volume there) at full. A change the host makes once the line plays leaves it as it was: the
// line does not follow the sound-effect volume the framework hears afterwards.
TEST_F(SliceSoundTest, TheKeepersLineIsPlayedAtTheVolumeItReadAsItStarted) {
  struct Case {
    const char* platform;
    const char* volumes;  // music and sound effects, before the line
    const char* during;   // and once it has started
    double level;         // against the line at full volume
  };
  const Case cases[] = {
      {"desktop", "0.2 0.2", "", 0.2},
      {"android", "1 0.2", "", 0.2},
      {"android", "1 1", "1 0.2", 1.0},
  };
  std::map<std::string, std::vector<float>> full;  // a platform's line at full volume
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.volumes + " then " + c.during);
    if (!full.count(c.platform)) full[c.platform] = Played(c.platform, "1 1");
    const std::vector<float> played = Played(c.platform, c.volumes, c.during);
    ASSERT_GT(Level(full[c.platform]), 1.0) << "the line was not heard at all";
    EXPECT_NEAR(Level(played) / Level(full[c.platform]), c.level, 0.02);
  }
}

}  // namespace
