#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

enum class VariableType { Boolean, Integer, Float, String };

// One of the game's variables, global or local to a scene.
struct Variable {
  int id = 0;
  std::string label;
  VariableType type = VariableType::Integer;
  int intValue = 0;
  float floatValue = 0;
  std::string textValue;

  // The value as a text shows it: "True"/"False", integers in decimal, floats shortest form.
  std::string ValueText() const;
};

// A list of variables looked up by ID.
class VariableList {
 public:
  std::vector<Variable> vars;

  Variable* Get(int id);
  const Variable* Get(int id) const;
  Variable& Add(Variable variable);
};

// The scene's own variables; lives on the scene's game-engine object.
class LocalVariables : public engine::Component, public VariableList {};

// Replaces the variable tokens in a text: "[var:ID]" by the global variable's value and
// "[localvar:ID]" by the local one's. A token whose variable does not exist stays as written.
std::string ConvertTokens(std::string_view text, const VariableList* globals, const VariableList* locals);
// Globals from the framework's persistent services, locals from the active scene.
std::string ConvertTokens(std::string_view text, engine::World& world);

}  // namespace tide::framework
