#include "framework/save/record_serialiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "framework/save/save_records.h"

namespace tide::framework {
namespace {

TEST(RecordSerialiserTest, WritesEveryFieldUnderItsNameInOrder) {
  MoveableData d;
  d.objectID = 42;
  d.isOn = true;
  d.trackValue = 0.2f;
  d.revolutions = -3;
  d.LocX = 10;
  d.LocY = 1.25f;
  d.doEulerRotation = true;
  d.ScaleX = d.ScaleY = d.ScaleZ = 1;
  EXPECT_EQ(RecordSerialiser::Write(d),
            R"({"objectID":42,"savePrevented":false,"isOn":true,"trackValue":0.2,"revolutions":-3,)"
            R"("LocX":10,"LocY":1.25,"LocZ":0,"doEulerRotation":true,"RotW":0,"RotX":0,"RotY":0,"RotZ":0,)"
            R"("ScaleX":1,"ScaleY":1,"ScaleZ":1,"inWorldSpace":false})");
  auto back = RecordSerialiser::Read<MoveableData>(RecordSerialiser::Write(d));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->objectID, 42);
  EXPECT_EQ(back->trackValue, 0.2f);
  EXPECT_EQ(back->revolutions, -3);
  EXPECT_EQ(back->LocY, 1.25f);
}

TEST(RecordSerialiserTest, FloatsRoundTripExactly) {
  VisibilityData d;
  d.fadeAlpha = 0.1f + 0.2f;
  d.fadeStartTime = 12345.678f;
  d.colourR = 1e-30f;
  d.colourG = std::numeric_limits<float>::max();
  d.colourB = -std::numeric_limits<float>::max();
  // Its shortest text, 7.038531e-26, lies so near the middle between two floats that reading
  // it as a double first rounds it onto the middle, and then to the wrong neighbour.
  d.colourA = 0x1.5c87fap-84f;
  d.tintIntensity = -0x1.5c87fap-84f;
  auto back = RecordSerialiser::Read<VisibilityData>(RecordSerialiser::Write(d));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fadeAlpha, d.fadeAlpha);
  EXPECT_EQ(back->fadeStartTime, d.fadeStartTime);
  EXPECT_EQ(back->colourR, d.colourR);
  EXPECT_EQ(back->colourG, d.colourG);
  EXPECT_EQ(back->colourB, d.colourB);
  EXPECT_EQ(back->colourA, d.colourA);
  EXPECT_EQ(back->tintIntensity, d.tintIntensity);
}

TEST(RecordSerialiserTest, AbsentTextsAreLeftOutAndReadBackAbsent) {
  ContainerData d;
  d.objectID = 5;
  EXPECT_EQ(RecordSerialiser::Write(d), R"({"objectID":5,"savePrevented":false})");
  d.linkedIDs = "3|7";
  d.counts = "1|2";
  d.IDs = "";
  EXPECT_EQ(RecordSerialiser::Write(d),
            R"({"objectID":5,"savePrevented":false,"_linkedIDs":"3|7","_counts":"1|2","_IDs":""})");
  auto back = RecordSerialiser::Read<ContainerData>(R"({"objectID":5,"_IDs":""})");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->linkedIDs);
  EXPECT_EQ(back->IDs, "");
}

TEST(RecordSerialiserTest, UnreadableTextsReadAsNothingAndLeaveTheRecordAlone) {
  const char* bad[] = {
      "",
      "not json",
      "[1,2]",
      R"({"objectID":1)",
      R"({"objectID":"1"})",
      R"({"objectID":1.5})",
      R"({"objectID":4294967296})",
      R"({"isOn":1})",
      R"({"LocX":"0"})",
      R"({"LocX":null})",
      R"({"LocX":1e39})",
      R"({"LocX":-3.5e38})",
      R"({"objectID":1} trailing)",
      R"({"objectID":1}{"objectID":2})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    MoveableData d;
    d.objectID = 99;
    EXPECT_FALSE(RecordSerialiser::Read(text, d));
    EXPECT_EQ(d.objectID, 99);
  }
  EXPECT_FALSE(RecordSerialiser::Read<ContainerData>(R"({"_IDs":3})"));
}

TEST(RecordSerialiserTest, MissingFieldsKeepDefaultsAndUnknownNamesAreSkipped) {
  auto d = RecordSerialiser::Read<MoveableData>(R"({"objectID":7,"extra":{"a":[1,2]},"LocX":-2.5})");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->objectID, 7);
  EXPECT_EQ(d->LocX, -2.5f);
  EXPECT_FALSE(d->doEulerRotation);
  EXPECT_EQ(RecordSerialiser::Read<MoveableData>(R"({"LocX":3})")->LocX, 3.0f);  // integers read as floats
}

TEST(RecordSerialiserTest, TextsAreEscaped) {
  NavMesh2DData d;
  d.linkedIDs = "a\"b\\c\n";
  const std::string text = RecordSerialiser::Write(d);
  EXPECT_EQ(text, R"({"objectID":0,"savePrevented":false,"_linkedIDs":"a\"b\\c\u000a"})");
  EXPECT_EQ(RecordSerialiser::Read<NavMesh2DData>(text)->linkedIDs, d.linkedIDs);
}

// Every byte a JSON string cannot hold raw is escaped, each control character included (U+001F
// written raw made the whole saved game unreadable), and a text that is not UTF-8 is written
// with U+FFFD for each bad byte, so that every record reads back.
TEST(RecordSerialiserTest, EveryTextIsWrittenSoThatItReadsBack) {
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls.push_back(static_cast<char>(c));
  const struct {
    const char* name;
    std::string text;
    std::string written;  // between the quotes
    std::string readBack;
  } cases[] = {
      {"unit separator", "a\x1f", "a\\u001f", "a\x1f"},
      {"nul inside", std::string("a\0b", 3), "a\\u0000b", std::string("a\0b", 3)},
      {"quote and backslash at the ends", "\"mid\\", "\\\"mid\\\\", "\"mid\\"},
      {"delete and slash stay raw", "\x7f/", "\x7f/", "\x7f/"},
      {"four-byte letter", "\xf0\x9f\x8c\x8a", "\xf0\x9f\x8c\x8a", "\xf0\x9f\x8c\x8a"},
      {"a lone continuation byte", "Jos\xe9!", "Jos\xef\xbf\xbd!", "Jos\xef\xbf\xbd!"},
      {"a cut sequence at the end", "ab\xe2\x82", "ab\xef\xbf\xbd\xef\xbf\xbd", "ab\xef\xbf\xbd\xef\xbf\xbd"},
      {"a surrogate", "\xed\xa0\x80\"", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\\\"",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"an empty text", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NavMesh2DData d;
    d.linkedIDs = c.text;
    const std::string text = RecordSerialiser::Write(d);
    EXPECT_EQ(text, R"({"objectID":0,"savePrevented":false,"_linkedIDs":")" + c.written + "\"}");
    auto back = RecordSerialiser::Read<NavMesh2DData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->linkedIDs, c.readBack);
  }
  NavMesh2DData all;
  all.linkedIDs = controls;
  auto back = RecordSerialiser::Read<NavMesh2DData>(RecordSerialiser::Write(all));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->linkedIDs, controls);
}

// JSON has no spelling for NaN or infinity: such a float is written as 0, so that the record
// still reads, and every finite float at the ends of the range reads back as it was.
TEST(RecordSerialiserTest, FloatsAtTheirBoundsWriteAsNumbersThatReadBack) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    const char* written;
    float readBack;
  } cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), "0", 0},
      {-std::numeric_limits<float>::quiet_NaN(), "0", 0},
      {kInf, "0", 0},
      {-kInf, "0", 0},
      {-0.0f, "-0", -0.0f},
      {std::numeric_limits<float>::max(), "3.4028235e+38", std::numeric_limits<float>::max()},
      {std::numeric_limits<float>::lowest(), "-3.4028235e+38", std::numeric_limits<float>::lowest()},
      {std::numeric_limits<float>::denorm_min(), "1e-45", std::numeric_limits<float>::denorm_min()},
      {std::numeric_limits<float>::min(), "1.1754944e-38", std::numeric_limits<float>::min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    MoveableData d;
    d.LocX = c.value;
    const std::string text = RecordSerialiser::Write(d);
    EXPECT_NE(text.find(std::string("\"LocX\":") + c.written + ","), std::string::npos) << text;
    auto back = RecordSerialiser::Read<MoveableData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LocX, c.readBack);
    EXPECT_EQ(std::signbit(back->LocX), std::signbit(c.readBack));
  }
}

// A record's table holds every field it lists, however many: the count is taken as it compiles.
struct ManyFields {
  int values[40] = {};
  template <class V>
  constexpr void Fields(V&& v) {
    constexpr std::string_view kNames[40] = {"f0",  "f1",  "f2",  "f3",  "f4",  "f5",  "f6",  "f7",  "f8",  "f9",
                                             "f10", "f11", "f12", "f13", "f14", "f15", "f16", "f17", "f18", "f19",
                                             "f20", "f21", "f22", "f23", "f24", "f25", "f26", "f27", "f28", "f29",
                                             "f30", "f31", "f32", "f33", "f34", "f35", "f36", "f37", "f38", "f39"};
    for (int i = 0; i < 40; ++i) v(kNames[i], values[i]);
  }
};

TEST(RecordSerialiserTest, ARecordPastTwentyFourFieldsKeepsThemAll) {
  static_assert(RecordSerialiser::FieldCount<ManyFields>() == 40);
  static_assert(RecordSerialiser::FieldCount<MoveableData>() == 17);
  ManyFields d;
  for (int i = 0; i < 40; ++i) d.values[i] = i * 3;
  const std::string text = RecordSerialiser::Write(d);
  EXPECT_NE(text.find("\"f39\":117}"), std::string::npos) << text;
  ManyFields back;
  ASSERT_TRUE(RecordSerialiser::Read(text, back));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(back.values[i], i * 3) << i;
}

TEST(IdListTest, WritesDigitsAndSeparatorsOnly) {
  EXPECT_EQ(WriteIdList({3, 7}), "3|7");
  EXPECT_EQ(WriteIdList({}), "");
  EXPECT_EQ(WriteIdList({-12, 0, 2147483647}), "-12|0|2147483647");
}

TEST(IdListTest, ReadsOnlyWholeDecimalIntegersInRange) {
  std::vector<int> ids{1};
  EXPECT_TRUE(ReadIdList(std::nullopt, ids));
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(ReadIdList(std::string(""), ids));
  EXPECT_TRUE(ReadIdList(std::string("12|-15|2147483647|-2147483648"), ids));
  EXPECT_EQ(ids, (std::vector<int>{12, -15, 2147483647, -2147483648}));
  for (const char* bad : {"1||2", "|1", "1|", "x", "1a", "+1", " 1", "2147483648", "1.5", "-", "0x10"}) {
    SCOPED_TRACE(bad);
    ids = {9};
    EXPECT_FALSE(ReadIdList(std::string(bad), ids));
    EXPECT_TRUE(ids.empty());
  }
}

}  // namespace
}  // namespace tide::framework
