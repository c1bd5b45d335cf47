#pragma once

#include <vector>

#include "framework/variables/variable.h"

namespace tide::framework {

// A list of variables looked up by ID.
class VariableList {
 public:
  std::vector<Variable> vars;

  Variable* Get(int id);
  const Variable* Get(int id) const;
  // Adds the variable, or replaces the one with its ID.
  Variable& Add(Variable variable);
};

}  // namespace tide::framework
