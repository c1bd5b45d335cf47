/*
 * Gives variables their text form, finds them by ID and puts their values in place of tokens in a
 * text. ConvertTokens runs Replace for globals and then for locals, and Replace uses Get and
 * ValueText for each token it can read.
 */
#include "framework/variables/variables.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/world.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"

namespace tide::framework {

std::string Variable::ValueText() const {
  switch (type) {
    // Only 1 counts as true; a stored 2 reads "False".
    case VariableType::Boolean: return intValue == 1 ? "True" : "False";
    case VariableType::Integer: return std::to_string(intValue);
    case VariableType::Float: return fmt::format("{}", floatValue);
    case VariableType::String: return textValue;
  }
  return {};
}

Variable* VariableList::Get(int id) {
  for (auto& v : vars)
    if (v.id == id) return &v;
  return nullptr;
}

const Variable* VariableList::Get(int id) const {
  for (const auto& v : vars)
    if (v.id == id) return &v;
  return nullptr;
}

Variable& VariableList::Add(Variable variable) {
  // An existing variable is overwritten in place, so its position in the list and pointers to it
  // stay valid.
  if (Variable* existing = Get(variable.id)) return *existing = std::move(variable);
  vars.push_back(std::move(variable));
  return vars.back();
}

namespace {
// Replaces every "[<name>:<digits>]" whose variable `list` knows.
std::string Replace(std::string_view text, std::string_view name, const VariableList* list) {
  // Without a list the tokens of this kind stay in the text.
  if (!list) return std::string(text);
  const std::string open = "[" + std::string(name) + ":";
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
      // Both checks are needed: ec catches a number too large for int, end catches trailing
      // characters as in "[var:12a]".
      if (ec == std::errc() && end == text.data() + close) var = list->Get(id);
    }
    if (!var) {
      out.append(text.substr(pos, digits - pos));
      // Continuing behind the opening, not behind the bracket, moves the scan forward and still
      // finds a token that starts inside a malformed one.
      pos = digits;
      continue;
    }
    out.append(text.substr(pos, start - pos));
    out += var->ValueText();
    // The scan goes on in the source text, so an inserted value is not searched in this pass and a
    // variable containing its own token cannot loop.
    pos = close + 1;
  }
  out.append(text.substr(pos));
  return out;
}
}  // namespace

std::string ConvertTokens(std::string_view text, const VariableList* globals, const VariableList* locals) {
  if (text.find('[') == std::string_view::npos) return std::string(text);
  return Replace(Replace(text, "var", globals), "localvar", locals);
}

std::string ConvertTokens(std::string_view text, engine::World& world) {
  const LocalVariables* locals = nullptr;
  // With no locator the locals stay null and their tokens are left as written.
  if (ServiceLocator* locator = ServiceLocator::Find(world)) locals = locator->localVariables();
  return ConvertTokens(text, &PersistentServices::Get(world).globalVariables(), locals);
}

}  // namespace tide::framework
