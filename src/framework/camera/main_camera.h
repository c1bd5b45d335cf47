#pragma once

#include "engine/object.h"
#include "framework/camera/game_camera.h"
#include "framework/services/scene_service.h"

namespace tide::framework {

// The label the engine gives the scene's main camera object.
inline constexpr const char* kMainCameraLabel = "MainCamera";

// The camera the player sees through. It follows the active game camera and can cover a
// scene change with the last frame of the scene being left.
class MainCamera : public SceneService {
 public:
  engine::Handle<GameCamera> attachedCamera;

  void SetGameCamera(GameCamera* camera) { attachedCamera = engine::Handle<GameCamera>(camera); }
  GameCamera* activeCamera() const { return attachedCamera.get(); }

  // Captures the current frame; the next scene fades in over it.
  void CaptureOverlay();
  int overlayCaptures() const { return overlayCaptures_; }
  long overlayCapturedOnFrame() const { return overlayFrame_; }

 private:
  int overlayCaptures_ = 0;
  long overlayFrame_ = -1;
};

}  // namespace tide::framework
