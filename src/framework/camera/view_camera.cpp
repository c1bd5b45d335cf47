#include "framework/camera/view_camera.h"

#include "engine/render/camera.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"

namespace tide::framework {

engine::Camera* ViewCamera(engine::World& world) {
  if (const MainCamera* main = world.FindComponent<MainCamera>())
    if (const GameCamera* active = main->activeCamera(); active && !active->destroyPending())
      if (engine::Camera* camera = active->camera()) return camera;
  if (engine::SceneObject* labelled = world.FindLabelled(kMainCameraLabel))
    if (engine::Camera* camera = labelled->Find<engine::Camera>()) return camera;
  return world.FindComponent<engine::Camera>();
}

}  // namespace tide::framework
