#include "engine/content/json_text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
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
