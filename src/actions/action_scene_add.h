#pragma once

#include <string>
#include <string_view>

#include "engine/content/content_check.h"
#include "framework/actions/action_step.h"
#include "framework/scenes/scene_reference.h"

namespace tide {

// Opens a scene beside the ones already open, or closes one, and after an addition checks that
// the scene came up with the framework's set-up; it can start that scene's start-up cutscene.
class ActionSceneAdd : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ActionSceneAdd";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("sceneAddRemove", sceneAddRemove, {"Add", "Remove"});
    v("runCutsceneOnStart", runCutsceneOnStart);
    v("chooseSceneBy", chooseSceneBy, {"Number", "Name"});
    v("sceneNumber", sceneNumber);
    v("sceneNumberParameterID", sceneNumberParameterID);
    v("sceneName", sceneName);
    v("sceneNameParameterID", sceneNameParameterID);
  }

  enum class SceneAddRemove { Add = 0, Remove = 1 };

  SceneAddRemove sceneAddRemove = SceneAddRemove::Add;
  bool runCutsceneOnStart = false;
  framework::ChooseSceneBy chooseSceneBy = framework::ChooseSceneBy::Number;
  int sceneNumber = 0;
  int sceneNumberParameterID = -1;
  std::string sceneName;
  int sceneNameParameterID = -1;

  ActionSceneAdd();

  void AssignValues(framework::ParameterList& parameters) override;
  // What the step names (a parameter, a scene, a variable, an item), against what the list and
  // the content declare.
  void CheckContent(engine::ContentCheck& check) const;
  static std::string ContentNote() {
    return "Adding opens the scene beside those open; removing closes only that scene, but when it was the "
           "main scene the scene added first beside it (still open) becomes the main one. The only open scene "
           "is not removed.\n";
  }
  float Run() override;
};

}  // namespace tide
