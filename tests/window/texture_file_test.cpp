/*
 * Checks how PNG bytes become textures and how textures are found by name, using real files
 * written with the window's PNG writer. Each test gets a scratch folder from the fixture, writes a
 * tiny picture there and reads it back through the loader, or hands bytes straight to the decoder.
 * Refusals are checked by a null or false result and, for the decoder and loader, by the reason
 * left in the error string.
 */
#include "engine/render/texture_file.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_reader.h"
#include "engine/resources.h"
#include "window/png_file.h"

namespace tide::engine {
namespace {

struct TextureFileTest : ::testing::Test {
  // This initializer runs while gtest constructs the fixture for a running test, so there is a
  // current test to ask for its name. The name keeps the folders of different tests apart.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("tide_textures_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TextureFileTest() { std::filesystem::create_directories(folder / "props"); }
  ~TextureFileTest() override { std::filesystem::remove_all(folder); }

  // Two pixels: opaque red, then half-transparent blue.
  static window::Picture TwoPixels() { return window::Picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}}; }
};

TEST_F(TextureFileTest, APngReadsBackAsItsRgbaPixelsWithItsSource) {
  const auto file = folder / "two.png";
  std::string error;
  ASSERT_TRUE(window::WritePng(file, TwoPixels(), &error)) << error;
  auto texture = LoadPngFile(file, &error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(texture->height, 1);
  EXPECT_TRUE(texture->hasPixels());
  // The half-transparent blue must keep its 255 beside alpha 128: colours are not multiplied by
  // alpha on the way out or back.
  EXPECT_EQ(texture->pixels, TwoPixels().pixels);
  EXPECT_EQ(texture->source, file.string());
}

TEST_F(TextureFileTest, WhatIsNoPictureIsRefusedWithItsReason) {
  std::string error;
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  EXPECT_EQ(DecodePng(junk, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(DecodePng({}, &error), nullptr);
  // The string still held the junk bytes' reason, so equality also shows that a new failure
  // replaces the old text.
  EXPECT_EQ(error, "no bytes");
  EXPECT_EQ(LoadPngFile(folder / "missing.png", &error), nullptr);
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  window::Picture empty;
  EXPECT_FALSE(window::WritePng(folder / "empty.png", empty, &error));
}

// A picture's claimed size is weighed before it is decoded: a small file claiming 16384x16384
// would take a gigabyte. The header of a real small PNG is made to claim each size.
TEST_F(TextureFileTest, APictureLargerThanTheLimitIsRefusedBeforeItIsDecoded) {
  const auto file = folder / "small.png";
  ASSERT_TRUE(window::WritePng(file, TwoPixels()));
  const auto read = ReadFileChecked(file);
  ASSERT_TRUE(read.read);
  // Copies the real file afresh for each claim and changes the size fields alone; the pixel data
  // still holds two pixels.
  auto claiming = [&](std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes(read.text.begin(), read.text.end());
    for (int i = 0; i < 4; ++i) {  // IHDR's width and height, big-endian, after the signature
      // The fields start at byte 16, after the 8-byte signature and the chunk's 4-byte length and
      // 4-byte type. A width of 8193 (0x2001) becomes 0, 0, 0x20, 1.
      bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
  };
  struct Case {
    std::uint32_t width, height;
  };
  // 8193 is one past the side limit; 4097x4096 keeps both sides legal but makes 16,781,312 pixels,
  // 4,096 over the total.
  const Case tooLarge[] = {{16384, 16384}, {8193, 1}, {1, 8193}, {4097, 4096}};
  for (const Case& c : tooLarge) {
    std::string error;
    EXPECT_EQ(DecodePng(claiming(c.width, c.height), &error), nullptr) << c.width << "x" << c.height;
    EXPECT_EQ(error, std::to_string(c.width) + "x" + std::to_string(c.height) +
                         " pixels is larger than a picture may be (at most 8192 a side, 16777216 in all)");
  }
  // At the limits a picture reads.
  for (const Case& c : {Case{8192, 2}, Case{2, 8192}}) {
    window::Picture picture{static_cast<int>(c.width), static_cast<int>(c.height),
                            std::vector<std::uint8_t>(std::size_t{c.width} * c.height * 4, 200)};
    std::string error;
    ASSERT_TRUE(window::WritePng(file, picture, &error)) << error;
    auto texture = LoadPngFile(file, &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width, static_cast<int>(c.width));
    EXPECT_EQ(texture->pixels.size(), picture.pixels.size());
  }
}

TEST_F(TextureFileTest, ResourcesFindTexturesByPlainNameInTheirFolderOnly) {
  ASSERT_TRUE(window::WritePng(folder / "crate.png", TwoPixels()));
  ASSERT_TRUE(window::WritePng(folder / "props" / "rope.png", TwoPixels()));
  // Written beside the test's folder, so the later lookup of "../outside" names a file that does
  // exist and must be refused for its name.
  ASSERT_TRUE(window::WritePng(folder.parent_path() / "outside.png", TwoPixels()));
  Resources resources;
  FindTexturesIn(resources, folder);
  auto crate = resources.Find<Texture>("crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->name(), "crate");
  EXPECT_EQ(resources.Find<Texture>("crate"), crate);  // kept once found
  EXPECT_TRUE(resources.Find<Texture>("props/rope"));
  struct Case {
    const char* name;
    bool plain;
  };
  // The rule is on the name's text: "props/../crate" would lead back to an existing picture and is
  // still not plain.
  const Case cases[] = {
      {"crate", true}, {"props/rope", true}, {"../outside", false}, {"/etc/passwd", false}, {"props/../crate", false},
      {"a\\b", false}, {"", false},          {"props/", false},     {"a;rm", false}};
  for (const Case& c : cases) EXPECT_EQ(IsPlainAssetName(c.name), c.plain) << c.name;
  EXPECT_FALSE(resources.Find<Texture>("../outside"));
  EXPECT_FALSE(resources.Find<Texture>("nothing"));
  // The fixture removes its own folder only, and this file lies outside it.
  std::filesystem::remove(folder.parent_path() / "outside.png");
}

}  // namespace
}  // namespace tide::engine
