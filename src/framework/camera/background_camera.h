#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"

namespace tide::framework {

// The camera that draws a 2.5D scene's background images, behind the main camera's view.
class BackgroundCamera : public engine::Component {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  static constexpr std::string_view kTypeName = "BackgroundCamera";
  template <class V>
  void Fields(V&) {}

  // The engine camera on the same object; nullptr without one.
  engine::Camera* camera() const { return sceneObject().Find<engine::Camera>(); }
};

}  // namespace tide::framework
