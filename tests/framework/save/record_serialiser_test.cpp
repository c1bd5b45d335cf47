#include "framework/save/record_serialiser.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/number_text.h"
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

// Whole numbers are written by a quicker path than other floats: the text must be the float's
// own shortest text all the same.
TEST(RecordSerialiserTest, WholeFloatsAreWrittenAsTheFloatsOwnText) {
  for (int n = -20000; n <= 20000; ++n) {
    for (float value : {static_cast<float>(n), static_cast<float>(n) + 0.5f}) {
      MoveableData d;
      d.LocX = value;
      const std::string expected = "\"LocX\":" + tide::engine::FloatText(value) + ",";
      const std::string text = RecordSerialiser::Write(d);
      ASSERT_NE(text.find(expected), std::string::npos) << text;
    }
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

// The quick reader takes only texts as the writer writes them and must read each exactly as
// the full reader does; anything else it leaves to the full reader. A record of every kind:
struct EveryKind {
  int number = 0;
  bool flag = false;
  float value = 0;
  std::optional<std::string> text;
  float other = 0;

  template <class V>
  constexpr void Fields(V&& v) {
    v("number", number);
    v("flag", flag);
    v("value", value);
    v("text", text);
    v("other", other);
  }
};

std::string Bits(const EveryKind& r) {
  return std::to_string(r.number) + (r.flag ? " true " : " false ") + std::to_string(std::bit_cast<uint32_t>(r.value)) +
         " " + (r.text ? "\"" + *r.text + "\"" : "none") + " " + std::to_string(std::bit_cast<uint32_t>(r.other));
}

// Reads `text` both ways; says whether the quick reader took it, after checking that the full
// reader then reads the same.
bool QuickReadsAsFullDoes(std::string_view text) {
  EveryKind full, quick;
  full.value = quick.value = 7;  // a default the text may leave alone
  auto fullTable = RecordSerialiser::TableOf(full);
  auto quickTable = RecordSerialiser::TableOf(quick);
  const bool fullRead = RecordSerialiser::ReadFieldsInFull(text, fullTable.view());
  const bool quickRead = RecordSerialiser::ReadWrittenFields(text, quickTable.view());
  if (!quickRead) return false;
  EXPECT_TRUE(fullRead) << "the quick reader took what the full reader refuses";
  EXPECT_EQ(Bits(quick), Bits(full));
  return true;
}

TEST(WrittenRecordReaderTest, TakesWhatTheWriterWritesAndLeavesTheRestToTheFullReader) {
  const std::string taken[] = {
      R"({"number":12,"flag":true,"value":0.25,"text":"1|2","other":-3.5})",
      R"({})",
      R"({"other":1e-07,"number":-2147483648,"value":24999.75})",  // out of order, fields left out
      R"({"value":1,"value":2})",                                  // a name twice: the last
      R"({"text":null})",
      R"({"text":""})",
      R"({"number":2147483647,"flag":false})",
      R"({"number":0})",
      R"({"value":-0})",
      R"({"value":0})",
      R"({"value":-0.0e5})",
      R"({"value":0.1})",
      R"({"value":1E5})",
      R"({"value":1e+5})",
      R"({"value":1.5e+20})",
      R"({"value":1e22})",
      R"({"value":123456789012345})",
      R"({"value":0.12345678901234})",
      R"({"value":16777217})",  // rounds to a float
      R"({"value":7.038531e-12})",
  };
  // Left to the full reader, which reads them:
  const std::string read[] = {
      R"({"value":1e23})",          R"({"value":1234567890123456})",
      R"({"value":3.4028235e+38})", R"({"value":1e-45})",
      R"({"value":7.038531e-26})",  // halfway between two floats through a double
      R"({"value":1e-1000})",       // underflows to 0
      R"({"number":-0})",           R"({ "number":1})",
      R"({"number":1 })",           R"({"number":1} )",
      R"({"\u006eumber":3})",       R"({"unknown":[1,2],"number":3})",
      R"({"text":"a\"b"})",         R"({"text":"a\u0041"})",
      "{\"text\":\"caf\xc3\xa9\"}", "{\"text\":\"\x7f\"}",
  };
  // Left to the full reader, which refuses them:
  const std::string refused[] = {
      R"({"number":01})",
      R"({"number":1.0})",
      R"({"number":2147483648})",
      R"({"number":12345678901})",
      R"({"number":"1"})",
      R"({"flag":1})",
      R"({"flag":tru})",
      R"({"flag":truex})",
      R"({"value":1.})",
      R"({"value":.5})",
      R"({"value":-})",
      R"({"value":+1})",
      R"({"value":1e})",
      R"({"value":1e+})",
      R"({"value":0x10})",
      R"({"value":1e400})",
      R"({"value":NaN})",
      R"({"value":nul})",
      R"({"text":nullx})",
      R"({"text":"abc)",
      "{\"text\":\"a\x01\"}",
      R"({"number":1,})",
      R"({"number":1)",
      R"({"number"1})",
      R"({,})",
      R"([])",
      R"()",
  };
  for (const auto& text : taken) EXPECT_TRUE(QuickReadsAsFullDoes(text)) << text;
  for (const auto& text : read) {
    EXPECT_FALSE(QuickReadsAsFullDoes(text)) << text;
    EveryKind r;
    EXPECT_TRUE(RecordSerialiser::Read(text, r)) << text;
  }
  for (const auto& text : refused) {
    EXPECT_FALSE(QuickReadsAsFullDoes(text)) << text;
    EveryKind r;
    EXPECT_FALSE(RecordSerialiser::Read(text, r)) << text;
  }
  // Every cut of a written record: the quick reader takes none but the whole.
  const std::string& whole = taken[0];
  for (std::size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(QuickReadsAsFullDoes(whole.substr(0, n))) << n;
}

// Floats across the whole range, as the writer writes them: the quick reader reads each to the
// bits the full reader gives, and takes every float the writer writes in a short decimal.
TEST(WrittenRecordReaderTest, ReadsEveryWrittenFloatToTheFullReadersBits) {
  std::mt19937 random(18);
  int taken = 0;
  constexpr int kFloats = 20000;
  for (int i = 0; i < kFloats; ++i) {
    EveryKind r;
    // Half of them anywhere in the range, half positions and angles such as a scene holds.
    r.value = i % 2 ? std::bit_cast<float>(static_cast<uint32_t>(random()))
                    : static_cast<float>(static_cast<int>(random() % 2000000) - 1000000) / 64.0f;
    r.other = static_cast<float>(i) * 0.37f;
    const std::string text = RecordSerialiser::Write(r);
    SCOPED_TRACE(text);
    taken += QuickReadsAsFullDoes(text);
  }
  EXPECT_GT(taken, kFloats / 2);
}

// A record inside a JSON string of a saved game, read from its escaped form: the text comes
// out as unescaping the string gives, the fields as reading that text does.
TEST(WrittenRecordReaderTest, ReadsARecordStraightFromItsEscapedForm) {
  const struct {
    std::string text;
    bool quick;
  } cases[] = {
      {R"({"number":12,"flag":true,"value":0.25,"text":"1|2","other":-3.5})", true},
      {R"({})", true},
      {R"({"text":""})", true},
      {R"({"text":"a\\b"})", false},
      {R"({"text":"a\nb"})", false},
      {R"({ "number":1})", false},
      {R"({"number":1)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string escaped;
    RecordSerialiser::WriteString(c.text, escaped);
    const std::string_view content = std::string_view(escaped).substr(1, escaped.size() - 2);
    // What follows the content in a document: its closing quote and more.
    std::string document = escaped + std::string(RecordSerialiser::kWrittenSlack, '}');
    std::string out(content.size() + RecordSerialiser::kWrittenSlack, '?');
    EveryKind quick, full;
    auto quickTable = RecordSerialiser::TableOf(quick);
    auto fullTable = RecordSerialiser::TableOf(full);
    const std::size_t length = RecordSerialiser::ReadEscapedWrittenFields(
        std::string_view(document).substr(1, content.size()), quickTable.view(), out.data());
    ASSERT_EQ(length != std::string_view::npos, c.quick);
    if (!c.quick) continue;
    EXPECT_EQ(out.substr(0, length), c.text);
    ASSERT_TRUE(RecordSerialiser::ReadFieldsInFull(c.text, fullTable.view()));
    EXPECT_EQ(Bits(quick), Bits(full));
  }
  // An escape the writer never writes around a name: left to the full reader.
  std::string out(64, '?');
  EveryKind r;
  auto table = RecordSerialiser::TableOf(r);
  const std::string odd = R"({\u0022number\":1})" + std::string(RecordSerialiser::kWrittenSlack, ' ');
  EXPECT_EQ(RecordSerialiser::ReadEscapedWrittenFields(std::string_view(odd).substr(0, odd.size() - 16), table.view(),
                                                       out.data()),
            std::string_view::npos);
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
