#pragma once

#include <string>
#include <vector>

#include "engine/vectors.h"

namespace tide::framework {

// The kinds of variable. The numbers are stored with the game's data.
enum class VariableType { Boolean = 0, Integer = 1, String = 2, Float = 3, PopUp = 4, Vector3 = 5 };

// Where a variable lives. The numbers are stored with the game's data.
enum class VariableLocation { Global = 0, Local = 1 };

// One of the game's variables, global or local to a scene. Booleans (0/1), integers and pop-ups
// (the chosen option's index) keep their value in intValue.
struct Variable {
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("label", label);
    v("type", type, {"Boolean", "Integer", "String", "Float", "PopUp", "Vector3"});
    v("intValue", intValue);
    v("floatValue", floatValue);
    v("textValue", textValue);
    v("vector3Value", vector3Value);
    v("popUps", popUps);
    v("textTranslations", textTranslations);
  }

  int id = 0;
  std::string label;
  VariableType type = VariableType::Integer;
  int intValue = 0;
  float floatValue = 0;
  std::string textValue;  // a string's text in the game's original language
  engine::Vector3 vector3Value{0, 0, 0};
  std::vector<std::string> popUps;  // a pop-up's options
  // A string's text in the other languages: entry i is language i + 1. A missing or empty
  // entry falls back to the original text.
  std::vector<std::string> textTranslations;

  // The text of a string in a language (0 is the original); the value text of other types.
  std::string TextValue(int language = 0) const;
  // The value as a text shows it: "True"/"False", integers in decimal, floats in their
  // shortest form, a pop-up's chosen option, a vector as "(x, y, z)".
  std::string ValueText(int language = 0) const;
};

}  // namespace tide::framework
