#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/vectors.h"
#include "engine/object.h"
#include "framework/camera/game_camera.h"

namespace tide {

// Fits its object to a game camera once, when created: turns it to face the camera's way, can
// hold it at a fixed distance from the camera, and can keep its scale in proportion to that
// distance. Measured values stay in the fields and govern later fits.
class AlignToCamera : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AlignToCamera";
  template <class V>
  void Fields(V& v) {
    v("cameraToAlignTo", cameraToAlignTo);
    v("lockDistance", lockDistance);
    v("distanceToCamera", distanceToCamera);
    v("lockScale", lockScale);
    v("scaleFactor", scaleFactor);
    v("alignType", alignType, {"YAxisOnly", "CopyFullRotation"});
  }

  enum class AlignType { YAxisOnly = 0, CopyFullRotation = 1 };

  engine::Handle<framework::GameCamera> cameraToAlignTo;
  bool lockDistance = true;
  float distanceToCamera = 0;  // 0: not yet measured
  bool lockScale = false;
  engine::Vector2 scaleFactor{0, 0};  // scale per unit of distance; (0, 0): not yet measured
  AlignType alignType = AlignType::YAxisOnly;

  void Align();
  void CalculateScale();

 protected:
  void OnCreated() override { Align(); }
};

}  // namespace tide
