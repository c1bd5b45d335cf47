#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/vectors.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene_object.h"

namespace tide::framework {

// The type numbers are stored with the game's action lists.
enum class ParameterType {
  SceneObject = 0,
  InventoryItem = 1,
  GlobalVariable = 2,
  LocalVariable = 3,
  String = 4,
  Float = 5,
  Integer = 6,
  Boolean = 7,
  AssetObject = 8,
  Vector3 = 9,
};

// One typed parameter of an action list. Which slots mean something depends on the type:
// integers, booleans (0/1), inventory items and variables (their IDs) use intValue; a scene
// object uses sceneObject and keeps its constant ID in intValue, which finds it when the
// reference is not held (across a scene and an asset only the constant ID survives).
struct ActionParameter {
  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("label", label);
    v("parameterType", parameterType,
      {"SceneObject", "InventoryItem", "GlobalVariable", "LocalVariable", "String", "Float", "Integer", "Boolean",
       "AssetObject", "Vector3"});
    v("intValue", intValue);
    v("floatValue", floatValue);
    v("stringValue", stringValue);
    v("sceneObject", sceneObject);
    v("assetObject", assetObject);
    v("vector3", vector3);
  }

  int ID = 0;
  std::string label;
  ParameterType parameterType = ParameterType::SceneObject;

  int intValue = -1;
  float floatValue = 0;
  std::string stringValue;
  engine::Handle<engine::SceneObject> sceneObject;
  std::shared_ptr<engine::Asset> assetObject;
  engine::Vector3 vector3{0, 0, 0};

  // The scene object the parameter names: the held reference, else the object with its
  // constant ID in the world's open scenes.
  engine::SceneObject* ResolveSceneObject(const engine::World& world) const;
};

using ParameterList = std::vector<ActionParameter>;

// The parameter with this ID, or nullptr (also for a negative ID).
ActionParameter* GetParameter(ParameterList& parameters, int id);
const ActionParameter* GetParameter(const ParameterList& parameters, int id);

// Parameter resolution for steps: the value of the parameter with this ID when the list has one
// of a fitting type, otherwise `field`, the step's stored value.
int AssignInteger(const ParameterList& parameters, int id, int field);
float AssignFloat(const ParameterList& parameters, int id, float field);
std::string AssignString(const ParameterList& parameters, int id, const std::string& field);
bool AssignBoolean(const ParameterList& parameters, int id, bool field);
engine::Vector3 AssignVector3(const ParameterList& parameters, int id, const engine::Vector3& field);

// The scene object a scene-object parameter names; otherwise the object with `constantId` (when
// not 0); otherwise `field`.
engine::Handle<engine::SceneObject> AssignSceneObject(const engine::World& world, const ParameterList& parameters,
                                                      int id, int constantId,
                                                      const engine::Handle<engine::SceneObject>& field);

// The component T on the object a scene-object parameter names; when the parameter supplies
// none (it holds no object, or its object has no T), the one on the object with `constantId`
// (when not 0); otherwise `field`.
template <class T>
engine::Handle<T> AssignComponent(const engine::World& world, const ParameterList& parameters, int id, int constantId,
                                  const engine::Handle<T>& field);

}  // namespace tide::framework

#include "framework/scenes/constant_id.h"

namespace tide::framework {

template <class T>
engine::Handle<T> AssignComponent(const engine::World& world, const ParameterList& parameters, int id, int constantId,
                                  const engine::Handle<T>& field) {
  if (const ActionParameter* p = GetParameter(parameters, id); p && p->parameterType == ParameterType::SceneObject) {
    engine::SceneObject* object = p->ResolveSceneObject(world);
    if (T* found = object ? object->Find<T>() : nullptr) return engine::Handle<T>(found);
  }
  if (constantId != 0)
    if (T* found = ConstantId::FindComponent<T>(world, constantId)) return engine::Handle<T>(found);
  return field;
}

}  // namespace tide::framework
