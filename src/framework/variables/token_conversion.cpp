/*
 * Puts variable values into text by scanning for bracketed tokens and looking up their IDs. The
 * World overload gathers the lists and the language, then hands over to the other overload, which
 * runs Replace once for each kind of token.
 */
#include "framework/variables/token_conversion.h"

#include <charconv>

#include "engine/world.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "framework/variables/local_variables.h"

namespace tide::framework {

namespace {
// Replaces every "[<name>:<digits>]" whose variable `list` knows.
std::string Replace(std::string_view text, std::string_view name, const VariableList* list, int language) {
  if (!list) return std::string(text);
  // Built piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + std::string(...).
  std::string open = "[";
  // The bracket is part of the search text, so "[var:" does not match inside "[localvar:".
  open += name;
  open += ':';
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = text.find(open, pos);
    if (start == std::string_view::npos) break;
    size_t digits = start + open.size();
    size_t close = text.find(']', digits);
    int id = 0;
    const Variable* var = nullptr;
    if (close != std::string_view::npos && close > digits) {
      auto [end, ec] = std::from_chars(text.data() + digits, text.data() + close, id);
      // The number must fill the whole space up to the bracket: "[var:3x]" finds no variable.
      if (ec == std::errc() && end == text.data() + close) var = list->Get(id);
    }
    if (!var) {
      // Only the opening is copied before searching on, so in "[var:[var:3]" the inner token is
      // still found.
      out.append(text.substr(pos, digits - pos));
      pos = digits;
      continue;
    }
    out.append(text.substr(pos, start - pos));
    out += var->ValueText(language);
    pos = close + 1;
  }
  out.append(text.substr(pos));
  return out;
}
}  // namespace

std::string ConvertTokens(std::string_view text, const VariableList* globals, const VariableList* locals,
                          int language) {
  if (text.find('[') == std::string_view::npos) return std::string(text);
  // Globals go first, so a local token inside a global's value is replaced too, but not the other
  // way round.
  return Replace(Replace(text, "var", globals, language), "localvar", locals, language);
}

std::string ConvertTokens(std::string_view text, engine::World& world) {
  const LocalVariables* locals = nullptr;
  // Without a locator the locals stay null, and Replace then returns its text unchanged.
  if (ServiceLocator* locator = ServiceLocator::Find(world)) locals = locator->localVariables();
  auto& services = PersistentServices::Get(world);
  return ConvertTokens(text, &services.globalVariables(), locals, services.options().GetLanguage());
}

}  // namespace tide::framework
