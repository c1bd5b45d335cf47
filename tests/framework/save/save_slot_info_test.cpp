// What a save slot shows of itself: the view painted small from the draw list (exact pixels for
// placement, turn, flip, tint and alpha), and its info file read back whole or refused when
// damaged.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "framework/save/save_slots.h"
#include "framework/save/thumbnail.h"

namespace tide::framework {
namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kBackdrop{16, 20, 28};

Rgb At(const Thumbnail& t, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
  return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2]};
}

// A texture two pixels wide and one high: red at the left, blue at the right.
void RedBlue(engine::Texture2D& t) {
  t.width = 2;
  t.height = 1;
  t.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
}

TEST(Thumbnail, PaintsTheDrawListSmallAsTheDrawerWould) {
  engine::Texture2D redBlue;
  RedBlue(redBlue);
  engine::DrawList list;
  list.view.screenWidth = 400;
  list.view.screenHeight = 200;
  struct Case {
    const char* what;
    engine::DrawItem item;
    // Thumbnail pixels (of 40 x 20, ten screen pixels each) and what they must be.
    std::vector<std::pair<std::array<int, 2>, Rgb>> expect;
  };
  auto item = [](const engine::Texture* texture, engine::Rect rect) {
    engine::DrawItem i;
    i.texture = texture;
    i.rect = rect;
    return i;
  };
  engine::DrawItem turned = item(&redBlue, {100, 50, 200, 100});
  turned.angle = 90;  // clockwise: the left (red) half ends up at the top
  engine::DrawItem flipped = item(&redBlue, {0, 0, 400, 200});
  flipped.flipX = true;
  engine::DrawItem tinted = item(nullptr, {0, 0, 400, 200});
  tinted.colour = {0, 1, 0, 1};
  engine::DrawItem half = item(nullptr, {0, 0, 400, 200});
  half.colour = {1, 1, 1, 0.5f};
  engine::DrawItem region = item(nullptr, {0, 0, 400, 200});
  region.regionOnly = true;
  const Case cases[] = {
      {"a textured quad over the left half", item(&redBlue, {0, 0, 200, 200}),
       {{{0, 0}, {255, 0, 0}}, {{9, 10}, {255, 0, 0}}, {{10, 10}, {0, 0, 255}}, {{19, 19}, {0, 0, 255}},
        {{20, 10}, kBackdrop}, {{39, 0}, kBackdrop}}},
      {"turned a quarter", turned,
       {{{20, 3}, {255, 0, 0}}, {{20, 7}, {255, 0, 0}}, {{20, 12}, {0, 0, 255}}, {{20, 16}, {0, 0, 255}},
        {{12, 10}, kBackdrop}, {{27, 10}, kBackdrop}}},
      {"flipped", flipped, {{{0, 0}, {0, 0, 255}}, {{39, 19}, {255, 0, 0}}}},
      {"a colour alone", tinted, {{{0, 0}, {0, 255, 0}}, {{39, 19}, {0, 255, 0}}}},
      {"half transparent over the backdrop", half, {{{5, 5}, {136, 138, 142}}}},
      {"a region of its own draws nothing", region, {{{5, 5}, kBackdrop}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.items = {c.item};
    const Thumbnail t = PaintThumbnail(list, 40, 20);
    ASSERT_TRUE(t.valid());
    for (const auto& [at, rgb] : c.expect) EXPECT_EQ(At(t, at[0], at[1]), rgb) << at[0] << "," << at[1];
  }
  // Back to front: the later item covers the earlier.
  list.items = {item(&redBlue, {0, 0, 400, 200}), tinted};
  EXPECT_EQ(At(PaintThumbnail(list, 40, 20), 0, 0), (Rgb{0, 255, 0}));
  list.items = {tinted, item(&redBlue, {0, 0, 400, 200})};
  EXPECT_EQ(At(PaintThumbnail(list, 40, 20), 0, 0), (Rgb{255, 0, 0}));
}

TEST(SlotInfo, PlayTimeShowsAsHoursMinutesAndSeconds) {
  // A slot file may hold any finite time a float reads, far past a whole-number type's: 2^64
  // seconds is a float.
  const std::pair<double, const char*> cases[] = {
      {0, "0:00"},       {61.9, "1:01"}, {3599, "59:59"},
      {3600, "1:00:00"}, {-5, "0:00"},   {18446744073709551616.0, "5124095576030431:00:16"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(PlayTimeText(seconds), text) << seconds;
  SlotInfo read;
  ASSERT_TRUE(ReadSlotInfo("tidewater slot info 1\nscene Harbour\nseconds 1.8446744e+19\nthumbnail 0 0\n", read));
  EXPECT_EQ(PlayTimeText(read.playSeconds), "5124095576030431:00:16");
}

TEST(SlotInfo, ReadsBackWhatWasWrittenAndRefusesDamage) {
  SlotInfo info;
  info.scene = "Lighthouse";
  info.playSeconds = 3725.5;
  info.thumbnail.width = 2;
  info.thumbnail.height = 1;
  info.thumbnail.pixels = {1, 2, 3, 255, 10, '\n', 0, 255};
  const std::string written = WriteSlotInfo(info);
  SlotInfo back;
  ASSERT_TRUE(ReadSlotInfo(written, back));
  EXPECT_EQ(back.scene, "Lighthouse");
  EXPECT_EQ(back.playSeconds, 3725.5);
  EXPECT_EQ(back.thumbnail.pixels, info.thumbnail.pixels);
  EXPECT_EQ(PlayTimeText(back.playSeconds), "1:02:05");

  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  };
  const std::string head = "tidewater slot info 1\nscene Harbour\nseconds 2\n";
  const Case damaged[] = {
      {"empty", "", "it is no slot info"},
      {"another file", "{\"scenes\":[]}\n", "it is no slot info"},
      {"cut short after the scene", "tidewater slot info 1\nscene Harbour\n", "its time played does not read"},
      {"a time below nought", "tidewater slot info 1\nscene Harbour\nseconds -4\nthumbnail 0 0\n",
       "its time played does not read"},
      {"a picture cut short", head + "thumbnail 2 1\n" + std::string(7, 'x'),
       "its thumbnail has 7 bytes, not the 8 its size needs"},
      {"a picture too large", head + "thumbnail 5000 1\n", "its thumbnail's size does not read"},
      {"a width without a height", head + "thumbnail 4 0\n", "its thumbnail's size does not read"},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.what);
    SlotInfo read;
    read.scene = "untouched";
    std::string why;
    EXPECT_FALSE(ReadSlotInfo(c.bytes, read, &why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(read.scene, "untouched");
  }
  // A scene's name cannot break the lines that follow it.
  info.scene = "Two\nlines";
  ASSERT_TRUE(ReadSlotInfo(WriteSlotInfo(info), back));
  EXPECT_EQ(back.scene, "Two lines");
}

}  // namespace
}  // namespace tide::framework
