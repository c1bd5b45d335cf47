/*
 * Looks up action-list parameters by ID and turns them into the values a step works with. The
 * Assign functions share one pattern: GetParameter finds the entry, its type must match exactly,
 * and otherwise the caller's stored value comes back, so a wrong ID or type passes silently. Scene
 * objects add a further source, the constant ID looked up in the world.
 */
#include "framework/actions/action_parameter.h"

#include "engine/world.h"
#include "framework/scenes/constant_id.h"

namespace tide::framework {

engine::SceneObject* ActionParameter::ResolveSceneObject(const engine::World& world) const {
  // An object about to be destroyed counts as not held, so the constant ID below can still find
  // another.
  if (engine::SceneObject* object = sceneObject.get(); object && !object->destroyPending()) return object;
  // Only 0 means no constant ID; the default of -1 is still looked up.
  if (intValue == 0) return nullptr;
  return ConstantId::Find(world, intValue);
}

ActionParameter* GetParameter(ParameterList& parameters, int id) {
  // Steps use -1 for "no parameter", so a negative ID must not match an entry, even one that
  // carries it.
  if (id < 0) return nullptr;
  // With duplicate IDs the first entry wins.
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
  // A Boolean keeps 0/1 in the same slot, but it is no number to take.
  const ActionParameter* p = GetParameter(parameters, id);
  return p && p->parameterType == ParameterType::Integer ? p->intValue : field;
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
  // Exactly 1 is true; an untouched slot (-1) or a 2 reads as false.
  return p && p->parameterType == ParameterType::Boolean ? p->intValue == 1 : field;
}

engine::Vector3 AssignVector3(const ParameterList& parameters, int id, const engine::Vector3& field) {
  const ActionParameter* p = GetParameter(parameters, id);
  return p && p->parameterType == ParameterType::Vector3 ? p->vector3 : field;
}

engine::Handle<engine::SceneObject> AssignSceneObject(const engine::World& world, const ParameterList& parameters,
                                                      int id, int constantId,
                                                      const engine::Handle<engine::SceneObject>& field) {
  // A scene-object parameter settles the result even when it resolves to null; unlike
  // AssignComponent, this does not go on to constantId or field.
  if (const ActionParameter* p = GetParameter(parameters, id); p && p->parameterType == ParameterType::SceneObject)
    return engine::Handle<engine::SceneObject>(p->ResolveSceneObject(world));
  if (constantId != 0)
    if (engine::SceneObject* found = ConstantId::Find(world, constantId))
      return engine::Handle<engine::SceneObject>(*found);
  return field;
}

}  // namespace tide::framework
