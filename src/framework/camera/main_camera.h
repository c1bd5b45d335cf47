#pragma once

#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "framework/camera/game_camera.h"
#include "framework/services/scene_service.h"

namespace tide::framework {

// The label the engine gives the scene's main camera object.
inline constexpr const char* kMainCameraLabel = "MainCamera";

// The camera the player sees through. It follows the active game camera and can cover a
// scene change with the last frame of the scene being left.
class MainCamera : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "MainCamera";
  template <class V>
  void Fields(V& v) {
    v("attachedCamera", attachedCamera);
  }

  engine::Handle<GameCamera> attachedCamera;

  // Switches to another game camera: at once, or smoothly over `transitionTime` seconds of game
  // time, during which the camera being left stays known.
  void SetGameCamera(GameCamera* camera, float transitionTime = 0);
  GameCamera* activeCamera() const { return attachedCamera.get(); }
  bool isSmoothChanging() const { return transitionLeft_ > 0 && lastCamera_.get() != nullptr; }
  // The camera being left during a smooth change; nullptr otherwise.
  GameCamera* transitionCamera() const { return isSmoothChanging() ? lastCamera_.get() : nullptr; }
  // 0 at the start of a smooth change, 1 once it is over.
  float transitionProgress() const;

  // The view offset of the active camera when it works in 2D; (0, 0) otherwise.
  engine::Vector2 perspectiveOffset() const { return perspectiveOffset_; }

  // The vanishing-point projection: an off-centre frustum for `camera` whose near-plane window
  // keeps the size of the camera's current one and is shifted by `offset` (near-plane units).
  static engine::Matrix4 VanishingPointProjection(const engine::Camera& camera, const engine::Vector2& offset);

  // The scene starts on the attached camera, which becomes active then (a 2.5D camera turns its
  // background on).
  void StartUp() override;

  // Captures the current frame; the next scene fades in over it.
  void CaptureOverlay();
  int overlayCaptures() const { return overlayCaptures_; }
  long overlayCapturedOnFrame() const { return overlayFrame_; }

 protected:
  void OnFrame() override;

 private:
  engine::Handle<GameCamera> lastCamera_;
  engine::Vector2 perspectiveOffset_{0, 0};
  float transitionTime_ = 0;
  float transitionLeft_ = 0;
  int overlayCaptures_ = 0;
  long overlayFrame_ = -1;
};

}  // namespace tide::framework
