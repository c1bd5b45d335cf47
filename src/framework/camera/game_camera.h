#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/vectors.h"
#include "engine/render/camera.h"
#include "framework/services/state_handler.h"

namespace tide::framework {

// How a 2D camera's axis pans. The numbers are stored with the game's data.
enum class AxisLock { Free = 0, Locked = 1, Limited = 2 };

// A camera the main camera can follow. The state handler updates every game camera of the
// scene once a frame while the camera system is on, active or not.
class GameCamera : public engine::Component, public StateUpdated {
 public:
  static constexpr std::string_view kTypeName = "GameCamera";
  template <class V>
  void Fields(V& v) {
    v("isDragControlled", isDragControlled);
    v("targetIsPlayer", targetIsPlayer);
  }

  // The engine camera on the same object, which this camera drives; nullptr without one.
  engine::Camera* camera() const { return sceneObject().Find<engine::Camera>(); }

  // While the active camera is drag-controlled, a drag that does not start on a menu pans it.
  bool isDragControlled = false;
  // The camera follows the player character.
  bool targetIsPlayer = true;
  // The drag input of the last update, in screen pixels per second.
  engine::Vector2 lastInputMovement{0, 0};

  // Whether the main camera should shift its view by GetPerspectiveOffset.
  virtual bool Is2D() const { return false; }
  void FrameUpdate() override {}
  virtual engine::Vector2 GetPerspectiveOffset() const { return {0, 0}; }
  // The main camera has just switched to this camera.
  virtual void BecameActive() {}

 protected:
  void OnCreated() override {}
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace tide::framework
