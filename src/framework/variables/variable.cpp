/*
 * Turns a variable's typed value into text; ValueText chooses by type and sends strings to
 * TextValue, which sends the other types back.
 */
#include "framework/variables/variable.h"

#include <fmt/format.h>

namespace tide::framework {

std::string Variable::TextValue(int language) const {
  if (type != VariableType::String) return ValueText(language);
  // Language 1 reads entry 0, so with two translations 1 and 2 pass, while 3 or a negative number
  // gets the original text.
  if (language > 0 && static_cast<size_t>(language) <= textTranslations.size()) {
    const std::string& translated = textTranslations[static_cast<size_t>(language) - 1];
    if (!translated.empty()) return translated;
  }
  return textValue;
}

std::string Variable::ValueText(int language) const {
  switch (type) {
    case VariableType::Boolean: return intValue == 1 ? "True" : "False";
    case VariableType::Integer: return std::to_string(intValue);
    case VariableType::String: return TextValue(language);
    case VariableType::Float: return fmt::format("{}", floatValue);
    // An index outside the options gives an empty text instead of reading past the list.
    case VariableType::PopUp:
      return intValue >= 0 && static_cast<size_t>(intValue) < popUps.size() ? popUps[static_cast<size_t>(intValue)]
                                                                            : std::string();
    case VariableType::Vector3: return fmt::format("({}, {}, {})", vector3Value.x, vector3Value.y, vector3Value.z);
  }
  return {};
}

}  // namespace tide::framework
