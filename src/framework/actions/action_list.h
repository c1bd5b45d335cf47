#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/component.h"
#include "engine/content/content_check.h"
#include "framework/input/clickable.h"
#include "engine/resources.h"
#include "framework/actions/action_step.h"

namespace tide::framework {

class ActionListAsset;

// Steps and parameters, shared by lists in a scene and action-list assets.
class ActionListContent {
 public:
  template <class V>
  void Fields(V& v) {
    v("actions", actions);
    v("parameters", parameters);
    v("useParameters", useParameters);
    // Steps read into an asset belong to it.
    for (auto& step : actions) step->isAssetFile = isAssetContent();
  }

  virtual ~ActionListContent() = default;

  StepList actions;
  ParameterList parameters;
  bool useParameters = false;  // the list declares parameters that its runs take

  template <class T, class... Args>
  T& AddStep(Args&&... args) {
    auto step = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *step;
    ref.isAssetFile = isAssetContent();
    actions.push_back(std::move(step));
    return ref;
  }
  ActionParameter& AddParameter(int id, ParameterType type, std::string label = {});
  ActionParameter* GetParameter(int id) { return framework::GetParameter(parameters, id); }

  // What the steps name, checked against the list itself (its steps, its parameters) and what
  // the content declares.
  void CheckContent(engine::ContentCheck& check) const;

 protected:
  virtual bool isAssetContent() const { return false; }
};

// An action list placed in a scene. It runs with its own parameters, or as a front to an
// action-list asset whose steps it runs.
class ActionList : public engine::Component, public ActionListContent, public Clickable {
 public:
  static constexpr std::string_view kTypeName = "ActionList";
  template <class V>
  void Fields(V& v) {
    v("source", source, {"InScene", "AssetFile"});
    v("assetFile", assetFile);
    v("syncParamValues", syncParamValues);
    ActionListContent::Fields(v);
  }

  // Where the list's steps come from. The numbers are stored with the game's data.
  enum class Source { InScene = 0, AssetFile = 1 };

  Source source = Source::InScene;
  std::shared_ptr<ActionListAsset> assetFile;  // AssetFile: the asset it runs
  // AssetFile: the list keeps its parameter values in step with the asset's.
  bool syncParamValues = true;

  // Starts the list on the framework's runner (from its first step, on the runner's next pass).
  void Interact();
  ClickUse clickUse() const override { return ClickUse::ActionList; }
  void Clicked() override { Interact(); }
  // Runs what is left of the list, or all of it, in skip mode.
  void Skip();
  bool IsRunning() const;
};

}  // namespace tide::framework
