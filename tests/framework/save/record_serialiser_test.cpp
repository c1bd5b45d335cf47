#include "framework/save/record_serialiser.h"

#include <gtest/gtest.h>

#include <limits>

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
