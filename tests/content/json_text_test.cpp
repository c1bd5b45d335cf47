#include "engine/content/json_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tide::engine {
namespace {

// What reads is the document as written: its keys in their order, each number of its own kind,
// its texts unescaped; written out again it is the same text.
TEST(JsonText, ReadsADocumentAsWritten) {
  const char* const texts[] = {
      R"({"b":1,"a":2,"c":{"z":[],"y":{}}})",
      R"([1,-1,18446744073709551615,-9223372036854775808,1.5,1e+300,true,false,null])",
      R"({"text":"a\"b\\c\né \u001b","":""})",
      R"([[{"k":[{"k":1}]}],{"k":2}])",
  };
  // Objects at one depth one after another, each with keys enough to be found by hash.
  std::string siblings = "[";
  for (int object = 0; object < 3; ++object) {
    siblings += object ? ",{" : "{";
    for (int i = 0; i < 20 - 5 * object; ++i) siblings += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    siblings += "}";
  }
  siblings += "]";
  std::vector<std::string> all(std::begin(texts), std::end(texts));
  all.push_back(siblings);
  for (const std::string& text : all) {
    Json out;
    std::vector<JsonProblem> problems;
    ASSERT_TRUE(ReadJsonText(text, out, problems)) << text;
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(out.dump(), text);
  }
  Json out;
  std::vector<JsonProblem> problems;
  ASSERT_TRUE(ReadJsonText("[18446744073709551615, -1, 2.5]", out, problems));
  EXPECT_TRUE(out[0].is_number_unsigned());
  EXPECT_TRUE(out[1].is_number_integer());
  EXPECT_TRUE(out[2].is_number_float());
}

// Nesting is counted from the whole document, the top value its first level: 256 levels read,
// the 257th is refused where it opens, whether list or object.
TEST(JsonText, ReadsUpToTheNestingLimitAndNoDeeper) {
  struct Case {
    std::string text;
    bool reads;
    std::string pointer;
  };
  auto lists = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  auto objects = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    text += "0";
    return text + std::string(depth, '}');
  };
  std::string deepList, deepObject = "/a";
  for (int i = 0; i < 256; ++i) deepList += "/0";
  for (int i = 1; i < 255; ++i) deepObject += "/a";
  // 256 objects hold a number at the 257th level, which opens nothing.
  const Case cases[] = {{lists(256), true, ""},
                        {lists(257), false, deepList},
                        {objects(256), true, ""},
                        {objects(257), false, deepObject + "/a"}};
  for (const Case& c : cases) {
    Json out;
    std::vector<JsonProblem> problems;
    EXPECT_EQ(ReadJsonText(c.text, out, problems), c.reads) << c.text.size();
    if (c.reads) continue;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, c.pointer);
    EXPECT_EQ(problems[0].message, "values nest deeper than 256 levels");
  }
}

// A text that is no JSON is one problem for the whole text, as the parser words it; what was
// read before it is not handed out.
TEST(JsonText, WhatIsNoJsonIsOneProblemAndNothingIsHandedOut) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"a":1,)",
       "invalid JSON: parse error at line 1, column 8: syntax error while parsing object key - unexpected "
       "end of input; expected string literal"},
      {"[1e400]", "invalid JSON: number overflow parsing '1e400'"},
      {"{} {}",
       "invalid JSON: parse error at line 1, column 4: syntax error while parsing value - unexpected '{'; "
       "expected end of input"},
  };
  for (const Case& c : cases) {
    Json out = "untouched";
    std::vector<JsonProblem> problems;
    EXPECT_FALSE(ReadJsonText(c.text, out, problems)) << c.text;
    EXPECT_EQ(out, "untouched");
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_EQ(problems[0].pointer, "");
    EXPECT_EQ(problems[0].message, c.message);
  }
}

// A value written out with the kind of every number and the bytes of every text, so that two
// reads compare by more than their values (1 and 1.0 are equal as values).
std::string WithKinds(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      std::string out = "{";
      for (auto it = value.begin(); it != value.end(); ++it) out += Json(it.key()).dump() + ":" + WithKinds(*it) + ",";
      return out + "}";
    }
    case Json::value_t::array: {
      std::string out = "[";
      for (const Json& item : value) out += WithKinds(item) + ",";
      return out + "]";
    }
    case Json::value_t::number_integer: return "i" + value.dump();
    case Json::value_t::number_unsigned: return "u" + value.dump();
    case Json::value_t::number_float: {
      const double d = value.get<double>();
      std::uint64_t bits;
      std::memcpy(&bits, &d, sizeof bits);
      return "f" + std::to_string(bits);
    }
    default: return value.dump();
  }
}

// Most documents are read by a reader of the well-formed case alone; whatever it meets, the
// document is the one the library's own parser reads, each number of the same kind and bits,
// each text byte for byte, and what it is not sure of goes to the library's reader.
TEST(JsonText, EveryDocumentReadsAsTheLibraryReadsIt) {
  const char* const texts[] = {
      R"({"objects":[{"name":"Quay","position":[0.5,-2,1e-3],"children":[]}],"k":{}})",
      " \t\r\n[ 1 , -1 , 0 , -0 , 0.0 , -0.0 , 1E5 , 2e-5 , 1.5e+300 , 4.9e-324 , 2.2250738585072014e-308 ] ",
      ("[9223372036854775807,-9223372036854775808,18446744073709551615,18446744073709551616,"
       "-9223372036854775809,123456789012345678901234567890]"),  // one document, split
      "[0.1,0.2,0.30000000000000004,3.141592653589793,1e-400,-1e-400,123.456e-7]",
      R"(["plain","a\"b\\c\/d\b\f\n\r\t","é ü 中 𝄞","\u00e9\ud834\udd1e",""])",
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10})",
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"a":10})",
      R"({"a":1,"a":2})",
      "[true,false,null,{\"t\":true}]",
      "\xEF\xBB\xBF{\"bom\":1}",
      "[\"\xC3\x28\"]",       // a broken two-byte sequence
      "[\"\xED\xA0\x80\"]",   // a surrogate written as UTF-8
      "[\"\xF4\x90\x80\x80\"]",  // past the last code point
      "[\"tab\there\"]",     // a control character
      "[01]", "[1.]", "[.5]", "[-]", "[1e]", "[tru]", "{\"a\" 1}", "[1,]", "", "  ", "{} {}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Json ours;
    std::vector<JsonProblem> problems;
    const bool read = ReadJsonText(text, ours, problems);
    Json library;
    bool libraryReads = true;
    try {
      library = Json::parse(text);
    } catch (const Json::parse_error&) {
      libraryReads = false;
    }
    // The library keeps the last of a key written twice, where a content document has a fault.
    const bool repeats = std::string_view(text).find(R"("a":1,"a")") != std::string_view::npos ||
                         std::string_view(text).find(R"("i":9,"a")") != std::string_view::npos;
    EXPECT_EQ(read, libraryReads && !repeats);
    EXPECT_EQ(problems.empty(), read);
    if (read) {
      EXPECT_EQ(WithKinds(ours), WithKinds(library));
    }
  }
}

// However often keys repeat, no more problems are kept than a fault list shows.
TEST(JsonText, ARepeatedKeyIsAProblemAtMostFiftyTimes) {
  std::string text = "{\"a\":0";
  for (int i = 0; i < 1000; ++i) text += ",\"a\":0";
  text += "}";
  Json out;
  std::vector<JsonProblem> problems;
  EXPECT_FALSE(ReadJsonText(text, out, problems));
  ASSERT_EQ(problems.size(), 50u);
  EXPECT_EQ(problems.back().pointer, "/a");
}

}  // namespace
}  // namespace tide::engine
