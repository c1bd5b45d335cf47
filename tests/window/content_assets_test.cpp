// Pictures and sounds named by content: read, checked and decoded with the rest of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/types.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "framework/content/game_content.h"
#include "window/png_file.h"

namespace tide::framework {
namespace {

// Builds small asset files in memory, wraps them in a game folder, and feeds that folder to
// GameContent::Read to see what is decoded and what is refused. The byte builders feed Folder,
// whose path-to-contents map becomes the MemorySource that Read takes. One test follows a good
// picture and sound through Install into a world's resources; the other expects Read to return
// nothing and to put the asset's fault first.
std::string PngBytes() {
  const auto file = std::filesystem::temp_directory_path() / "tide_content_asset.png";
  EXPECT_TRUE(window::WritePng(file, window::Picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}}));
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return bytes;
}

// A small PNG whose header claims 16384x16384 pixels (a gigabyte decoded).
std::string HugePngBytes() {
  std::string bytes = PngBytes();
  // A PNG's width starts at byte 16 and its height at byte 20, both big-endian, so 00 00 40 00 is
  // 0x4000, or 16384. The explicit length 4 keeps the zero bytes, which would otherwise end the
  // string at once.
  for (int at : {16, 20}) bytes.replace(at, 4, std::string("\0\0\x40\0", 4));
  return bytes;
}

// An 8-bit mono WAV of four samples at 8 kHz.
std::string WavBytes() {
  std::string w = "RIFF";
  // WAV numbers are little-endian: 8000 (0x1F40) is written as 40 1F 00 00.
  auto u32 = [&w](uint32_t v) {
    for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&w](uint16_t v) {
    w += static_cast<char>(v & 0xFF);
    w += static_cast<char>(v >> 8);
  };
  // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header and 4 samples.
  u32(36 + 4);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  w += "data";
  u32(4);
  w += std::string("\x80\xff\x80\x00", 4);
  return w;
}

// `assets`, a JSON list, with the publisher settings every game holds after its own.
std::map<std::string, std::string> Folder(std::string assets) {
  // Added at the end so that a case's own assets keep their indices, which the expected faults
  // name, as in /assets/0/file. The inserted text opens with a comma, so the list passed in must
  // not be empty.
  assets.insert(assets.rfind(']'),
                R"(, {"name": "Mixer", "type": "AudioMixer"}, {"name": "OrvanaSettings", "type": "OrvanaSettings"})");
  return {
      {"game.json", R"({"firstScene": "Dock", "scenes": [{"name": "Dock", "buildNumber": 0, "file": "dock.json"}],
                            "assets": )" +
                        assets + "}"},
      {"dock.json", R"({"objects": [{"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "Sign"}]}]})"},
      {"images/sign.png", PngBytes()},
      {"images/broken.png", "not a picture"},
      {"images/huge.png", HugePngBytes()},
      {"sounds/bell.wav", WavBytes()}};
}

std::shared_ptr<const engine::Types> Types() { return ContentTypes(); }

TEST(ContentAssetsTest, APictureAndASoundAreDecodedIntoEachWorldsAssets) {
  std::vector<std::string> faults;
  auto content =
      GameContent::Read(MemorySource(Folder(R"([{"name": "Sign", "type": "Texture2D", "file": "images/sign.png"},
                              {"name": "Bell", "type": "AudioClip", "file": "sounds/bell.wav"}])")),
                        Types(), faults);
  ASSERT_TRUE(content) << (faults.empty() ? "" : faults.front());
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  content->Install(world);
  auto sign = world.resources().Find<engine::Texture>("Sign");
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->width, 2);
  EXPECT_EQ(sign->height, 1);
  EXPECT_EQ(sign->pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
  EXPECT_EQ(sign->source, "images/sign.png");
  auto bell = world.resources().Find<engine::AudioClip>("Bell");
  ASSERT_TRUE(bell);
  EXPECT_EQ(bell->frames(), 4);
  EXPECT_EQ(bell->frequency(), 8000);
}

TEST(ContentAssetsTest, AMissingOrBrokenFileIsAFaultOfItsAsset) {
  struct Case {
    const char* assets;
    const char* fault;
  };
  // The scene's sprite is "Sign", so each case declares that asset. In the third it has no file
  // and raises no fault ahead of Bell's, at index 1.
  const Case cases[] = {
      {R"([{"name": "Sign", "type": "Texture2D", "file": "images/missing.png"}])",
       "game.json: /assets/0/file: \"images/missing.png\""},
      {R"([{"name": "Sign", "type": "Texture2D", "file": "images/broken.png"}])",
       "game.json: /assets/0/file: \"images/broken.png\" does not read: "},
      {R"([{"name": "Sign", "type": "Texture2D"}, {"name": "Bell", "type": "AudioClip", "file": "images/sign.png"}])",
       "game.json: /assets/1/file: \"images/sign.png\" does not read: "},
      {R"([{"name": "Sign", "type": "Texture2D", "file": "images/huge.png"}])",
       "game.json: /assets/0/file: \"images/huge.png\" does not read: 16384x16384 pixels is larger than a picture "
       "may be (at most 8192 a side, 16777216 in all)"},
      {R"([{"name": "Sign", "type": "Texture2D", "file": "../outside.png"}])",
       "game.json: /assets/0/file: \"../outside.png\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> faults;
    EXPECT_FALSE(GameContent::Read(MemorySource(Folder(c.assets)), Types(), faults)) << c.assets;
    // Stops here if there are no faults, since front() on an empty vector is undefined.
    ASSERT_FALSE(faults.empty()) << c.assets;
    // Searching back from position 0 can match only at the start, so this is a prefix test and the
    // decoder's own wording after "does not read: " stays free.
    EXPECT_EQ(faults.front().rfind(c.fault, 0), 0u) << faults.front();
  }
}

}  // namespace
}  // namespace tide::framework
