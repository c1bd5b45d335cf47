#pragma once

#include <string_view>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/actions/action_step.h"

namespace tide {

// Shakes a background image: `intensity` at first, dying away over `duration` seconds. The
// framework has no camera-shake step of its own; a list reaches BackgroundImage::Shake so.
class ShakeStep : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ShakeStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("background", background);
    v("intensity", intensity);
    v("duration", duration);
  }

  engine::Handle<engine::SceneObject> background;
  float intensity = 0.25f;
  float duration = 1;

  float Run() override;
};

}  // namespace tide
