/*
 * Writes a new value into one parameter of an action list or of an action-list asset. AssignValues
 * decides whose parameters are meant and records in found_ where it looked and whether the two IDs
 * were there. Run then fetches the target afresh through _parameter and FoundList and writes the
 * field its type uses. AssignValues has to come before Run: without a recorded look, Run finds no
 * target, warns and changes nothing. The step needs a single pass, so Run returns 0 on each path.
 */
#include "actions/action_param_set.h"

#include <fmt/format.h>

#include <climits>
#include <string_view>

#include "engine/random.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/options/options.h"
#include "framework/scenes/constant_id.h"
#include "framework/services/persistent_services.h"
#include "framework/variables/variable_list.h"

namespace tide {

using framework::ActionParameter;
using framework::ParameterList;
using framework::ParameterType;

namespace {
std::string_view TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::SceneObject: return "SceneObject";
    case ParameterType::InventoryItem: return "InventoryItem";
    case ParameterType::GlobalVariable: return "GlobalVariable";
    case ParameterType::LocalVariable: return "LocalVariable";
    case ParameterType::String: return "String";
    case ParameterType::Float: return "Float";
    case ParameterType::Integer: return "Integer";
    case ParameterType::Boolean: return "Boolean";
    case ParameterType::AssetObject: return "AssetObject";
    case ParameterType::Vector3: return "Vector3";
  }
  return "Unknown";
}

// From `min` to `max`, both ends possible; a reversed range is drawn with its ends swapped.
int RandomInclusive(engine::Random& random, int min, int max) {
  if (max < min) std::swap(min, max);
  // RangeExclusive leaves out its upper bound, so that is raised by one: 1 to 6 is drawn as
  // RangeExclusive(1, 7). At INT_MAX the addition would overflow, hence the test.
  if (max < INT_MAX) return random.RangeExclusive(min, max + 1);
  // With max at INT_MAX the range is shifted down and the result moved back up: 5 to INT_MAX draws
  // from 4 to INT_MAX - 1, then adds 1. INT_MIN is ruled out because min - 1 would overflow.
  if (min > INT_MIN) return random.RangeExclusive(min - 1, max) + 1;
  return random.RangeExclusive(min, max);
}
}  // namespace

ActionParamSet::ActionParamSet() {
  isDisplayed = true;
  category = framework::ActionCategory::ActionList;
  title = "Set parameter";
  description = "Sets the value of a parameter in an ActionList.";
}

// Records only whether each ID is present and keeps no pointer to the parameter itself. The caller
// sets the place in found_ first, since these flags have meaning only together with it.
void ActionParamSet::LookIn(ParameterList& parameters) {
  found_.looked = true;
  found_.target = framework::GetParameter(parameters, parameterID) != nullptr;
  found_.copy = framework::GetParameter(parameters, parameterToCopyID) != nullptr;
}

// Turns the recorded place back into a live list. The asset is kept alive by the shared pointer in
// found_, while a scene list is reached through its handle and counts as gone once its destruction
// is pending.
ParameterList* ActionParamSet::FoundList() const {
  if (!found_.looked) return nullptr;
  if (found_.own) return found_.own;
  if (found_.asset) return &found_.asset->parameters;
  if (framework::ActionList* list = found_.list.get(); list && !list->destroyPending()) return &list->parameters;
  return nullptr;
}

// An ID that was missing during AssignValues stays not found, even if such a parameter has been
// added since.
ActionParameter* ActionParamSet::_parameter() const {
  ParameterList* list = FoundList();
  return list && found_.target ? framework::GetParameter(*list, parameterID) : nullptr;
}

ActionParameter* ActionParamSet::_parameterToCopy() const {
  ParameterList* list = FoundList();
  return list && found_.copy ? framework::GetParameter(*list, parameterToCopyID) : nullptr;
}

void ActionParamSet::AssignValues(ParameterList& parameters) {
  engine::World& w = world();
  // The running list's parameters live only for this run of the step.
  if (found_.own) found_ = Found{};

  if (changeOwn) {
    found_ = Found{.own = &parameters};
    LookIn(parameters);
    // The fix-up is for scene-object targets only, and here only when isAssetFile is set. The
    // asset branch below tests the opposite, as there the object crosses from a scene into an
    // asset.
    if (ActionParameter* target = _parameter();
        target && target->parameterType == ParameterType::SceneObject && isAssetFile)
      FixUpConstantID();
  } else if (actionListSource == ActionListSource::Asset) {
    if (actionListAsset) {
      found_ = Found{.asset = actionListAsset};
      LookIn(actionListAsset->parameters);
      if (ActionParameter* target = _parameter();
          target && target->parameterType == ParameterType::SceneObject && !isAssetFile)
        FixUpConstantID();
    }
  } else if (actionListSource == ActionListSource::InScene) {
    // A constant ID other than 0 replaces the handle with the list it finds; when it finds none,
    // the handle already held is kept.
    if (actionListConstID != 0)
      if (auto* list = framework::ConstantId::FindComponent<framework::ActionList>(w, actionListConstID))
        actionList = engine::Handle<framework::ActionList>(list);
    if (framework::ActionList* list = actionList.get()) {
      using Source = framework::ActionList::Source;
      if (list->source == Source::AssetFile && list->assetFile) {
        // The write lands in the asset itself only if the list syncs its values and the asset uses
        // parameters. Otherwise only this list's own parameters change.
        if (list->syncParamValues && list->assetFile->useParameters) {
          found_ = Found{.asset = list->assetFile};
          LookIn(list->assetFile->parameters);
        } else {
          found_ = Found{.list = actionList};
          LookIn(list->parameters);
        }
      } else if (list->source == Source::AssetFile || !list->useParameters) {
        found_ = Found{.looked = true};  // a list with nothing to look in: nothing is found
      } else {
        found_ = Found{.list = actionList};
        LookIn(list->parameters);
      }
    }
  }

  // Comes after the fix-ups, so an ID just taken from the object goes through the same lookup. An
  // ID that finds nothing leaves gameobjectValue as it was.
  if (gameObjectConstID != 0)
    if (engine::SceneObject* object = framework::ConstantId::Find(w, gameObjectConstID))
      gameobjectValue = engine::Handle<engine::SceneObject>(object);
}

void ActionParamSet::FixUpConstantID() {
  engine::SceneObject* object = gameobjectValue.get();
  if (!object || gameObjectConstID != 0) return;
  if (auto* id = object->Find<framework::ConstantId>()) {
    gameObjectConstID = id->constantID;
  } else {
    framework::DebugLog::Warning(
        world(), object->name() + " requires a Constant ID component in order to be passed as a parameter to an asset.",
        object);
  }
}

float ActionParamSet::Run() {
  ActionParameter* target = _parameter();
  if (!target) {
    framework::DebugLog::Warning(world(), "Cannot set parameter value since it cannot be found!");
    return 0;
  }
  engine::World& w = world();

  switch (setParamMethod) {
    case SetParamMethod::EnteredHere:
      switch (target->parameterType) {
        case ParameterType::SceneObject:
          // A scene-object parameter carries the handle and, in intValue, the constant ID. Both
          // are written together, or they could name different objects.
          target->sceneObject = gameobjectValue;
          target->intValue = gameObjectConstID;
          break;
        case ParameterType::InventoryItem:
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable:
        case ParameterType::Integer:
        case ParameterType::Boolean: target->intValue = intValue; break;
        case ParameterType::String: target->stringValue = stringValue; break;
        case ParameterType::Float: target->floatValue = floatValue; break;
        case ParameterType::AssetObject: target->assetObject = assetObjectValue; break;
        case ParameterType::Vector3: target->vector3 = vector3Value; break;
      }
      break;

    case SetParamMethod::CopiedFromGlobalVariable: {
      auto& services = framework::PersistentServices::Get(w);
      const framework::Variable* variable = services.globalVariables().Get(globalVariableID);
      // An unknown variable leaves the parameter unchanged, without a warning.
      if (!variable) break;
      switch (target->parameterType) {
        // The text is resolved now, for the language chosen in the options at this moment.
        case ParameterType::String: target->stringValue = variable->TextValue(services.options().GetLanguage()); break;
        case ParameterType::Float: target->floatValue = variable->floatValue; break;
        case ParameterType::Integer:
        case ParameterType::Boolean: target->intValue = variable->intValue; break;
        case ParameterType::Vector3: target->vector3 = variable->vector3Value; break;
        default: break;
      }
      break;
    }

    case SetParamMethod::Random:
      switch (target->parameterType) {
        case ParameterType::Float: target->floatValue = w.random().Range(floatValue, floatValueMax); break;
        case ParameterType::Integer: target->intValue = RandomInclusive(w.random(), intValue, intValueMax); break;
        case ParameterType::Boolean: target->intValue = w.random().RangeExclusive(0, 2); break;
        default:
          framework::DebugLog::Warning(world(), "Parameters of type '" + std::string(TypeName(target->parameterType)) +
                                                    "' cannot be set randomly.");
          break;
      }
      break;

    case SetParamMethod::CopiedFromParameter:
      if (const ActionParameter* source = _parameterToCopy()) {
        // Copying a parameter onto itself is skipped without a warning. Otherwise the value fields
        // are carried over but parameterType is not, and nothing is converted: an Integer source
        // holding 5 gives a Float target the source's floatValue, not 5.
        if (source != target) {
          target->intValue = source->intValue;
          target->floatValue = source->floatValue;
          target->stringValue = source->stringValue;
          target->sceneObject = source->sceneObject;
          target->assetObject = source->assetObject;
          target->vector3 = source->vector3;
        }
      } else {
        framework::DebugLog::Warning(world(), "Cannot copy parameter value since it cannot be found!");
      }
      break;
  }
  return 0;
}

void ActionParamSet::CheckContent(engine::ContentCheck& check) const {
  // Whose parameters the IDs name: the list's own, or an asset's (whose fields are read before
  // any scene). Another list of the scene is known only once the scene is built.
  auto named = [&](std::string_view field, int id) {
    if (changeOwn) {
      check.Parameter(field, id);
    } else if (actionListSource == ActionListSource::Asset && actionListAsset && id >= 0 &&
               !framework::GetParameter(actionListAsset->parameters, id)) {
      check.Fault(field, fmt::format("no parameter with the ID {} in the asset \"{}\"", id, actionListAsset->name()));
    }
  };
  named("parameterID", parameterID);
  // The second ID and the variable ID are checked only under the method that reads them, so
  // leftover values in unused fields are not reported.
  if (setParamMethod == SetParamMethod::CopiedFromParameter) named("parameterToCopyID", parameterToCopyID);
  if (setParamMethod == SetParamMethod::CopiedFromGlobalVariable)
    check.GlobalVariable("globalVariableID", globalVariableID);
}

}  // namespace tide
