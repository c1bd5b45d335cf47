#pragma once

#include "engine/object.h"
#include "framework/camera/background_switch.h"
#include "framework/camera/game_camera.h"

namespace tide::framework {

// A fixed camera over a pre-rendered backdrop. Becoming the active camera turns every
// background image of its scene off and its own one on.
class GameCamera25D : public GameCamera {
 public:
  // The component on this camera's background image (one that is a BackgroundSwitch).
  engine::Handle<engine::Component> backgroundImage;

  void BecameActive() override { SetActiveBackground(); }
  void SetActiveBackground();
};

}  // namespace tide::framework
