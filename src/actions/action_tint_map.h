#pragma once

#include <string_view>

#include "engine/content/content_check.h"
#include "engine/object.h"
#include "framework/actions/action_step.h"
#include "framework/tint/follow_tint_map.h"
#include "framework/tint/tint_map.h"

namespace tide {

// Drives a tint-map follower: switches it to another tint map or back to the scene's default
// one, or fades the tint's strength, optionally waiting for the fade.
class ActionTintMap : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ActionTintMap";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("isPlayer", isPlayer);
    v("tintFollower", tintFollower);
    v("tintFollowerConstID", tintFollowerConstID);
    v("tintFollowerParameterID", tintFollowerParameterID);
    v("tintMapMethod", tintMapMethod, {"ChangeTintMap", "ChangeIntensity"});
    v("newIntensity", newIntensity);
    v("isInstant", isInstant);
    v("timeToChange", timeToChange);
    v("followDefault", followDefault);
    v("newTintMap", newTintMap);
    v("newTintMapConstID", newTintMapConstID);
    v("newTintMapParameterID", newTintMapParameterID);
  }

  // The numbers are stored with the game's data.
  enum class TintMapMethod { ChangeTintMap = 0, ChangeIntensity = 1 };

  bool isPlayer = false;
  engine::Handle<framework::FollowTintMap> tintFollower;
  int tintFollowerConstID = 0;
  int tintFollowerParameterID = -1;
  TintMapMethod tintMapMethod = TintMapMethod::ChangeTintMap;
  float newIntensity = 1;
  bool isInstant = true;
  float timeToChange = 0;
  bool followDefault = false;
  engine::Handle<framework::TintMap> newTintMap;
  int newTintMapConstID = 0;
  int newTintMapParameterID = -1;

  ActionTintMap();

  void AssignValues(framework::ParameterList& parameters) override;
  // What the step names (a parameter, a scene, a variable, an item), against what the list and
  // the content declare.
  void CheckContent(engine::ContentCheck& check) const;
  float Run() override;
};

}  // namespace tide
