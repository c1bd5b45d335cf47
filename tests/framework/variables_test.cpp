/*
 * Pins the numbers behind the variable enums and the text a variable turns into, alone or through
 * a token inside a longer string. Members that a case does not name keep their defaults.
 */
#include <gtest/gtest.h>

#include "framework/variables/variables.h"

namespace tide::framework {
namespace {

// Inserting or reordering an enumerator would shift these numbers and fail here.
TEST(Variables, TypesKeepTheNumbersTheGameRecords) {
  EXPECT_EQ(static_cast<int>(VariableType::Boolean), 0);
  EXPECT_EQ(static_cast<int>(VariableType::Integer), 1);
  EXPECT_EQ(static_cast<int>(VariableType::String), 2);
  EXPECT_EQ(static_cast<int>(VariableType::Float), 3);
  EXPECT_EQ(static_cast<int>(VariableType::PopUp), 4);
  EXPECT_EQ(static_cast<int>(VariableType::Vector3), 5);
  EXPECT_EQ(static_cast<int>(VariableLocation::Global), 0);
  EXPECT_EQ(static_cast<int>(VariableLocation::Local), 1);
}

TEST(Variables, TextValuesFollowTheLanguageAndFallBackToTheOriginal) {
  // Language 0 is the original text and language n reads entry n - 1 of the translations: 1 gives
  // Hafen, 2 finds an empty entry, and 3 runs past the end.
  const Variable name{.type = VariableType::String, .textValue = "Harbour", .textTranslations = {"Hafen", ""}};
  EXPECT_EQ(name.TextValue(0), "Harbour");
  EXPECT_EQ(name.TextValue(1), "Hafen");
  EXPECT_EQ(name.TextValue(2), "Harbour");  // empty translation
  EXPECT_EQ(name.TextValue(3), "Harbour");  // no such language
  EXPECT_EQ(name.TextValue(-1), "Harbour");

  struct Case {
    Variable variable;
    std::string text;
  };
  // For a pop-up, intValue is an index into popUps: 1 picks green, while 2 and -1 lie outside and
  // give empty text.
  const Case cases[] = {
      {{.type = VariableType::Boolean, .intValue = 1}, "True"},
      {{.type = VariableType::Boolean, .intValue = 0}, "False"},
      {{.type = VariableType::Integer, .intValue = -12}, "-12"},
      {{.type = VariableType::Float, .floatValue = 0.2f}, "0.2"},
      {{.type = VariableType::PopUp, .intValue = 1, .popUps = {"red", "green"}}, "green"},
      {{.type = VariableType::PopUp, .intValue = 2, .popUps = {"red", "green"}}, ""},
      {{.type = VariableType::PopUp, .intValue = -1, .popUps = {"red"}}, ""},
      {{.type = VariableType::Vector3, .vector3Value = {1, 0.5f, -2}}, "(1, 0.5, -2)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.variable.ValueText(), c.text);
    EXPECT_EQ(c.variable.TextValue(1), c.text);
  }

  VariableList globals;
  globals.Add(name);
  EXPECT_EQ(ConvertTokens("To [var:0]!", &globals, nullptr, 1), "To Hafen!");
}

}  // namespace
}  // namespace tide::framework
