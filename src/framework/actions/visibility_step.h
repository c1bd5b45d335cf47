#pragma once

#include <string_view>

#include "engine/content/content_check.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/actions/action_step.h"

namespace tide::framework {

// Shows or hides an object. An object that decides its visibility itself (it has a visibility
// lock) is locked off or unlocked instead, and its renderers are left to it.
class VisibilityStep : public ActionStep {
 public:
  static constexpr std::string_view kTypeName = "VisibilityStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("obToAffect", obToAffect);
    v("constantID", constantID);
    v("parameterID", parameterID);
    v("visState", visState, {"Visible", "Invisible"});
    v("affectChildren", affectChildren);
  }

  // The numbers are stored with the game's data.
  enum class VisState { Visible = 0, Invisible = 1 };

  engine::Handle<engine::SceneObject> obToAffect;
  int constantID = 0;
  int parameterID = -1;
  VisState visState = VisState::Visible;
  bool affectChildren = false;

  VisibilityStep();

  void AssignValues(ParameterList& parameters) override;
  // The parameters it names, against its list's.
  void CheckContent(engine::ContentCheck& check) const;
  float Run() override;
};

}  // namespace tide::framework
