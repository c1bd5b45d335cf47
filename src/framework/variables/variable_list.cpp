/*
 * Looks variables up by a linear scan in which the first match wins.
 */
#include "framework/variables/variable_list.h"

namespace tide::framework {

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
  if (Variable* existing = Get(variable.id)) return *existing = std::move(variable);
  // Growing the vector can move its elements, which invalidates pointers handed out by Get.
  vars.push_back(std::move(variable));
  return vars.back();
}

}  // namespace tide::framework
