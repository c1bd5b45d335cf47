#pragma once

#include <string_view>

#include "engine/object.h"
#include "framework/actions/action_step.h"
#include "framework/camera/game_camera.h"

namespace tide::framework {

// Makes a game camera the active one: the main camera follows it, at once or blending over
// `transitionTime` seconds.
class CameraStep : public ActionStep {
 public:
  static constexpr std::string_view kTypeName = "CameraStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("camera", camera);
    v("transitionTime", transitionTime);
  }

  engine::Handle<GameCamera> camera;
  float transitionTime = 0;

  CameraStep();

  float Run() override;
};

}  // namespace tide::framework
