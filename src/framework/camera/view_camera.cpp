/*
 * Picks the engine camera through which a world or a single scene is seen, trying its sources in
 * order until one has a camera. Both lookups go through ThroughMainCamera, which prefers the
 * active game camera's engine camera to the main camera's own.
 */
#include "framework/camera/view_camera.h"

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"

namespace tide::framework {

namespace {

engine::Camera* ThroughMainCamera(const MainCamera* main) {
  if (!main) return nullptr;
  // A game camera about to be destroyed is passed over, so the view does not rest on an object
  // that is going away.
  if (const GameCamera* active = main->activeCamera(); active && !active->destroyPending())
    if (engine::Camera* camera = active->camera()) return camera;
  if (engine::Camera* own = main->sceneObject().Find<engine::Camera>()) return own;
  return nullptr;
}

}  // namespace

engine::Camera* ViewCamera(engine::World& world) {
  // The active scene's view first: a scene opened beside it has a main camera of its own.
  if (engine::Scene* active = world.activeScene())
    if (engine::Camera* camera = ThroughMainCamera(active->FindComponent<MainCamera>())) return camera;
  if (const MainCamera* main = world.FindComponent<MainCamera>())
    if (const GameCamera* active = main->activeCamera(); active && !active->destroyPending())
      if (engine::Camera* camera = active->camera()) return camera;
  if (engine::SceneObject* labelled = world.FindLabelled(kMainCameraLabel))
    if (engine::Camera* camera = labelled->Find<engine::Camera>()) return camera;
  return world.FindComponent<engine::Camera>();
}

// Needs the inactive ones included, or a switched-off main camera would not be found.
const engine::Camera* OwnViewCamera(const engine::Scene& scene) {
  return ThroughMainCamera(scene.FindComponent<MainCamera>(/*includeInactive=*/true));
}

}  // namespace tide::framework
