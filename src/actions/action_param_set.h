#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content_check.h"
#include "engine/vectors.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/action_step.h"

namespace tide {

// Sets one parameter of an action list: of the list that runs the step, of another list in the
// scene, or of an action-list asset. The value is typed in here, copied from a global variable,
// drawn at random or copied from another parameter of the same list.
class ActionParamSet : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ActionParamSet";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("actionListSource", actionListSource, {"InScene", "Asset"});
    v("actionList", actionList);
    v("actionListConstID", actionListConstID);
    v("actionListAsset", actionListAsset);
    v("changeOwn", changeOwn);
    v("parameterID", parameterID);
    v("parameterToCopyID", parameterToCopyID);
    v("intValue", intValue);
    v("intValueMax", intValueMax);
    v("floatValue", floatValue);
    v("floatValueMax", floatValueMax);
    v("stringValue", stringValue);
    v("gameobjectValue", gameobjectValue);
    v("gameObjectConstID", gameObjectConstID);
    v("assetObjectValue", assetObjectValue);
    v("vector3Value", vector3Value);
    v("setParamMethod", setParamMethod, {"EnteredHere", "CopiedFromGlobalVariable", "Random", "CopiedFromParameter"});
    v("globalVariableID", globalVariableID);
  }

  // The numbers are stored with the game's data.
  enum class ActionListSource { InScene = 0, Asset = 1 };
  enum class SetParamMethod { EnteredHere = 0, CopiedFromGlobalVariable = 1, Random = 2, CopiedFromParameter = 3 };

  ActionListSource actionListSource = ActionListSource::InScene;
  engine::Handle<framework::ActionList> actionList;
  int actionListConstID = 0;
  std::shared_ptr<framework::ActionListAsset> actionListAsset;
  bool changeOwn = false;
  int parameterID = -1;
  int parameterToCopyID = -1;
  int intValue = 0;
  int intValueMax = 0;
  float floatValue = 0;
  float floatValueMax = 0;
  std::string stringValue;
  engine::Handle<engine::SceneObject> gameobjectValue;
  int gameObjectConstID = 0;
  std::shared_ptr<engine::Asset> assetObjectValue;
  engine::Vector3 vector3Value{0, 0, 0};
  SetParamMethod setParamMethod = SetParamMethod::EnteredHere;
  int globalVariableID = 0;

  ActionParamSet();

  void AssignValues(framework::ParameterList& parameters) override;
  // What the step names (a parameter, a scene, a variable, an item), against what the list and
  // the content declare.
  void CheckContent(engine::ContentCheck& check) const;
  float Run() override;

  // The parameter to set and the one to copy from, as the last assign values found them
  // (nullptr when it found none, or when the list or asset it looked in has gone since). Found
  // among the running list's own parameters, they are valid only while this step runs.
  framework::ActionParameter* _parameter() const;
  framework::ActionParameter* _parameterToCopy() const;

 private:
  // Where the two parameters were found. They are looked up again by ID when used, so that a
  // list that has gone, or a run's copy of an asset's parameters, is never read after its end.
  struct Found {
    framework::ParameterList* own = nullptr;  // the running list's, valid for this step's run
    engine::Handle<framework::ActionList> list;
    std::shared_ptr<framework::ActionListAsset> asset;
    bool looked = false;
    bool target = false;
    bool copy = false;
  };

  void LookIn(framework::ParameterList& parameters);
  framework::ParameterList* FoundList() const;
  // A scene object that crosses between a scene and an asset keeps only its constant ID.
  void FixUpConstantID();

  Found found_;
};

}  // namespace tide
