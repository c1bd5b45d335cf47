#include "framework/actions/action_parameter.h"

#include "engine/world.h"
#include "framework/scenes/constant_id.h"

namespace tide::framework {

engine::SceneObject* ActionParameter::ResolveSceneObject() const {
  if (engine::SceneObject* object = sceneObject.get(); object && !object->destroyPending()) return object;
  if (intValue == 0) return nullptr;
  engine::World* world = engine::World::Current();
  return world ? ConstantId::Find(*world, intValue) : nullptr;
}

ActionParameter* GetParameter(ParameterList& parameters, int id) {
  if (id < 0) return nullptr;
  for (auto& p : parameters)
    if (p.ID == id) return &p;
  return nullptr;
}

const ActionParameter* GetParameter(const ParameterList& parameters, int id) {
  if (id < 0) return nullptr;
  for (const auto& p : parameters)
    if (p.ID == id) return &p;
  return nullptr;
}

int AssignInteger(const ParameterList& parameters, int id, int field) {
  const ActionParameter* p = GetParameter(parameters, id);
  if (p && (p->parameterType == ParameterType::Integer || p->parameterType == ParameterType::Boolean))
    return p->intValue;
  return field;
}

float AssignFloat(const ParameterList& parameters, int id, float field) {
  const ActionParameter* p = GetParameter(parameters, id);
  return p && p->parameterType == ParameterType::Float ? p->floatValue : field;
}

std::string AssignString(const ParameterList& parameters, int id, const std::string& field) {
  const ActionParameter* p = GetParameter(parameters, id);
  return p && p->parameterType == ParameterType::String ? p->stringValue : field;
}

bool AssignBoolean(const ParameterList& parameters, int id, bool field) {
  const ActionParameter* p = GetParameter(parameters, id);
  return p && p->parameterType == ParameterType::Boolean ? p->intValue == 1 : field;
}

engine::Vector3 AssignVector3(const ParameterList& parameters, int id, const engine::Vector3& field) {
  const ActionParameter* p = GetParameter(parameters, id);
  return p && p->parameterType == ParameterType::Vector3 ? p->vector3 : field;
}

}  // namespace tide::framework
