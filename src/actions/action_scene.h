#pragma once

#include <string>
#include <string_view>

#include "engine/content/content_check.h"
#include "engine/object.h"
#include "framework/actions/action_step.h"
#include "framework/scenes/constant_id.h"
#include "framework/scenes/marker.h"
#include "framework/scenes/scene_reference.h"

namespace tide {

// Switches the game to another scene. A real switch first gives the publisher its moment: a
// review prompt when asked for and due, otherwise an interstitial ad, after which the change
// happens. It can also overlay the old scene's last frame, place the player relative to a
// marker, or only preload the next scene.
class ActionScene : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ActionScene";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("chooseSceneBy", chooseSceneBy, {"Number", "Name"});
    v("sceneNumber", sceneNumber);
    v("sceneNumberParameterID", sceneNumberParameterID);
    v("sceneName", sceneName);
    v("sceneNameParameterID", sceneNameParameterID);
    v("assignScreenOverlay", assignScreenOverlay);
    v("onlyPreload", onlyPreload);
    v("relativePosition", relativePosition);
    v("relativeMarker", relativeMarker);
    v("relativeMarkerID", relativeMarkerID);
    v("relativeMarkerParameterID", relativeMarkerParameterID);
    v("forceReload", forceReload);
    v("noAds", noAds);
    v("triggerReview", triggerReview);
  }

  static constexpr const char* kAdTag = "{orvana:ad.changescene}";

  framework::ChooseSceneBy chooseSceneBy = framework::ChooseSceneBy::Number;
  int sceneNumber = 0;
  int sceneNumberParameterID = -1;
  std::string sceneName;
  int sceneNameParameterID = -1;
  bool assignScreenOverlay = false;
  bool onlyPreload = false;
  bool relativePosition = false;
  engine::Handle<framework::Marker> relativeMarker;
  int relativeMarkerID = 0;
  int relativeMarkerParameterID = -1;
  bool forceReload = false;
  bool noAds = false;
  bool triggerReview = false;

  ActionScene();

  void AssignValues(framework::ParameterList& parameters) override;
  // What the step names (a parameter, a scene, a variable, an item), against what the list and
  // the content declare.
  void CheckContent(engine::ContentCheck& check) const;
  float Run() override;
  void Skip() override;
  framework::NextStep End(const framework::StepList& actions) override;

 private:
  // Only preloading; with relativePosition also set the step switches after all.
  bool preloadMode() const { return onlyPreload && !relativePosition; }
  void ChangeScene();
};

}  // namespace tide
