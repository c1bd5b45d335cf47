#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_check.h"
#include "engine/analytics/analytics_event.h"
#include "engine/vectors.h"
#include "framework/actions/action_step.h"
#include "framework/variables/variable.h"

namespace tide {

// Sends a custom event to the engine's analytics service, with named values typed into the
// step or read from the game's variables. The lists are parallel: entry i of each belongs to
// value i.
class ActionAnalyticsSendEvent : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ActionAnalyticsSendEvent";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("parameterID", parameterID);
    v("analyticsID", analyticsID);
    v("numParameters", numParameters);
    v("parameterNames", parameterNames);
    v("parameterTypes", parameterTypes, {"String", "Int", "Float", "Bool", "Variable"});
    v("parameterIntegers", parameterIntegers);
    v("parameterFloats", parameterFloats);
    v("parameterStrings", parameterStrings);
    v("parameterBools", parameterBools);
    v("parameterVarLocation", parameterVarLocation, {"Global", "Local"});
    v("parameterVarID", parameterVarID);
    v("parameterVarParamID", parameterVarParamID);
    v("parameterVarType", parameterVarType, {"Boolean", "Integer", "String", "Float", "PopUp", "Vector3"});
  }

  // The numbers are stored with the game's data.
  enum class AnalyticsParameterType { String = 0, Int = 1, Float = 2, Bool = 3, Variable = 4 };

  int parameterID = -1;  // stored, not read
  std::string analyticsID;
  int numParameters = 0;
  std::vector<std::string> parameterNames;
  std::vector<AnalyticsParameterType> parameterTypes;
  std::vector<int> parameterIntegers;
  std::vector<float> parameterFloats;
  std::vector<std::string> parameterStrings;
  std::vector<bool> parameterBools;
  std::vector<framework::VariableLocation> parameterVarLocation;
  std::vector<int> parameterVarID;
  std::vector<int> parameterVarParamID;  // stored, not read
  std::vector<framework::VariableType> parameterVarType;

  ActionAnalyticsSendEvent();

  // Changes nothing: the values are read as the step runs.
  void AssignValues(framework::ParameterList& parameters) override { (void)parameters; }
  // What the step names (a parameter, a scene, a variable, an item), against what the list and
  // the content declare.
  void CheckContent(engine::ContentCheck& check) const;
  static std::string ContentNote() {
    return "`numParameters` values are sent: `parameterNames` and `parameterTypes` hold one entry for each, "
           "and each value list holds an entry at every position whose type reads it (`String` "
           "`parameterStrings`, `Int` `parameterIntegers`, `Float` `parameterFloats`, `Bool` `parameterBools`, "
           "`Variable` `parameterVarID`, `parameterVarLocation` and `parameterVarType`).\n";
  }
  float Run() override;

  // The event's values as a run would send them.
  engine::AnalyticsValues CollectValues();
};

}  // namespace tide
