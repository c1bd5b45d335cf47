#pragma once

#include "engine/component.h"

namespace tide::framework {

// A service of the framework that lives on a scene's game-engine object (or, for the main
// camera, on the camera). The scene's set-up wakes and starts them in a fixed order; each keeps
// the moment of its last wake-up and start so that the order can be checked.
class SceneService : public engine::Component {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  virtual void WakeUp();
  virtual void StartUp();

  int wakeUps = 0;
  int startUps = 0;
  long wokenAt = 0;  // ticket of the last wake-up, from the persistent services' counter
  long startedAt = 0;
};

}  // namespace tide::framework
