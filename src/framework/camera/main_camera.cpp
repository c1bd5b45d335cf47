#include "framework/camera/main_camera.h"

#include "engine/world.h"

namespace tide::framework {

void MainCamera::CaptureOverlay() {
  ++overlayCaptures_;
  overlayFrame_ = world().time().frameNumber();
}

}  // namespace tide::framework
