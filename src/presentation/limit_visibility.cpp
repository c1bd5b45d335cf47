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
  activeCamera = main->activeCamera();
  SetVisibility(activeCamera && !isLockedOff && Listed(activeCamera.get()));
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
  // Handles are taken anew only when the camera changes: taking one costs a count change on
  // the camera's life token, every frame for every limiter.
  framework::GameCamera* active = main->activeCamera();
  if (activeCamera.get() != active) activeCamera = active;
  framework::GameCamera* transition = main->isSmoothChanging() ? main->transitionCamera() : nullptr;
  if (transitionCamera.get() != transition) transitionCamera = transition;
  if (isLockedOff) {
    if (isVisible) SetVisibility(false);
    return;
  }
  SetVisibility((activeCamera && Listed(activeCamera.get())) || (transitionCamera && Listed(transitionCamera.get())));
}

void LimitVisibility::SetVisibility(bool state) {
  if (auto* renderer = sceneObject().Find<engine::Renderer>()) renderer->enabled(state);
  if (affectChildren) {
    // Kept for its capacity: a steady frame allocates nothing.
    renderers_.clear();
    sceneObject().FindAllBelow<engine::Renderer>(renderers_);
    for (engine::Renderer* r : renderers_) r->enabled(state);
    renderers_.clear();
  }
  isVisible = state;
}

bool LimitVisibility::Listed(const framework::GameCamera* camera) const {
  if (!camera || !limitToCameras) return false;
  return std::any_of(limitToCameras->begin(), limitToCameras->end(),
                     [camera](const auto& listed) { return listed.get() == camera; });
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
