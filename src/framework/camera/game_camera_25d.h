#pragma once

#include <string_view>

#include "engine/object.h"
#include "framework/camera/background_switch.h"
#include "framework/camera/game_camera.h"

namespace tide::framework {

// A fixed camera over a pre-rendered backdrop. Becoming the active camera turns every
// background image of its scene off and its own one on.
class GameCamera25D : public GameCamera {
 public:
  static constexpr std::string_view kTypeName = "GameCamera25D";
  template <class V>
  void Fields(V& v) {
    GameCamera::Fields(v);
    v("backgroundImage", backgroundImage);
  }

  // The component on this camera's background image (one that is a BackgroundSwitch).
  engine::Handle<engine::Component> backgroundImage;

  void BecameActive() override { SetActiveBackground(); }
  void SetActiveBackground();
};

}  // namespace tide::framework
