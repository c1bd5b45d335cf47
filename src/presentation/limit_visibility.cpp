#include "presentation/limit_visibility.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"

namespace tide {

void LimitVisibility::OnEnabled() {
  auto& handler = framework::PersistentServices::Get(world()).stateHandler();
  handler.Register(framework::StateHandler::UpdateGroup::VisibilityLimiters, *this, *this);
}

void LimitVisibility::OnDisabled() {
  if (auto* services = framework::PersistentServices::Find(world())) services->stateHandler().Unregister(*this);
}

void LimitVisibility::OnFirstFrame() {
  Upgrade();
  if (limitToCameras->empty()) return;
  framework::MainCamera* main = mainCamera();
  if (!main) return;
  framework::GameCamera* active = main->activeCamera();
  SetVisibility(active && !isLockedOff && Listed(active));
}

void LimitVisibility::Upgrade() {
  if (!limitToCameras) limitToCameras.emplace();
  if (framework::GameCamera* single = limitToCamera.get()) {
    if (!Listed(single)) limitToCameras->push_back(limitToCamera);
    limitToCamera.reset();
  }
}

void LimitVisibility::FrameUpdate() {
  if (!limitToCameras || limitToCameras->empty()) return;
  framework::MainCamera* main = mainCamera();
  if (!main) return;
  // The cameras are asked for anew each frame and compared as they are, with no handles kept:
  // taking one costs a count change on the camera's life token.
  if (isLockedOff) {
    if (isVisible) SetVisibility(false);
    return;
  }
  framework::GameCamera* active = main->activeCamera();
  if (active && Listed(active)) {
    SetVisibility(true);
    return;
  }
  framework::GameCamera* transition = main->transitionCamera();
  SetVisibility(transition && Listed(transition));
}

engine::Renderer* LimitVisibility::renderer() {
  if (engine::Renderer* kept = renderer_.get(); kept && !kept->destroyPending()) return kept;
  engine::Renderer* found = sceneObject().Find<engine::Renderer>();
  renderer_ = found;
  return found;
}

void LimitVisibility::SetVisibility(bool state) {
  if (engine::Renderer* r = renderer(); r && r->enabled() != state) r->enabled(state);
  if (affectChildren) {
    // Kept for its capacity: a steady frame allocates nothing.
    renderers_.clear();
    sceneObject().FindAllBelow<engine::Renderer>(renderers_);
    for (engine::Renderer* r : renderers_)
      if (r->enabled() != state) r->enabled(state);
    renderers_.clear();
  }
  isVisible = state;
}

bool LimitVisibility::Listed(const framework::GameCamera* camera) const {
  if (!camera || !limitToCameras) return false;
  for (const auto& listed : *limitToCameras)
    if (listed.get() == camera) return true;
  return false;
}

framework::MainCamera* LimitVisibility::mainCamera() const {
  framework::ServiceLocator* locator = locator_.get();
  if (!locator || locator->destroyPending() || !locator->enabled()) {
    locator = framework::ServiceLocator::Find(world());
    locator_ = locator;
  }
  if (locator) return locator->mainCamera();
  engine::SceneObject* labelled = world().FindLabelled(framework::kMainCameraLabel);
  return labelled ? labelled->FindUp<framework::MainCamera>() : nullptr;
}

}  // namespace tide
