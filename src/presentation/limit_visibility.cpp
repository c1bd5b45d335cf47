/*
 * Switches an object's renderers, and optionally those below it, by which game camera is in use.
 * While enabled, the component is registered in the state handler's VisibilityLimiters group,
 * whose updates run FrameUpdate. That compares the main camera's active and transition cameras
 * with the list and passes the answer to SetVisibility. The older single camera counts only once
 * Upgrade has moved it into the list, which OnFirstFrame does before its own check.
 */
#include "presentation/limit_visibility.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"

namespace tide {

LimitVisibility::~LimitVisibility() {
  // Gone without its OnDisabled (a world torn down): it must not stay listed.
  if (framework::StateHandler* handler = handler_.get()) handler->Unregister(*this);
}

void LimitVisibility::OnEnabled() {
  auto& handler = framework::PersistentServices::Get(world()).stateHandler();
  handler.RegisterWhileLive(framework::StateHandler::UpdateGroup::VisibilityLimiters, *this, *this);
  handler_ = handler;
}

void LimitVisibility::OnDisabled() {
  if (framework::StateHandler* handler = handler_.get()) handler->Unregister(*this);
  handler_.reset();
}

void LimitVisibility::OnFirstFrame() {
  Upgrade();
  if (limitToCameras->empty()) return;
  framework::MainCamera* main = mainCamera();
  if (!main) return;
  framework::GameCamera* active = main->activeCamera();
  // Applied even when the answer is false: isVisible starts false, so a limiter locked from the
  // start would otherwise never hide a renderer that begins enabled.
  SetVisibility(active && !isLockedOff && Listed(active));
}

// Can be called again without harm: the single setting is cleared once moved, and a camera already
// listed is not added twice.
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
    // SetVisibility clears isVisible, so later locked frames skip this and leave alone a renderer
    // that other code enables.
    if (isVisible) SetVisibility(false);
    return;
  }
  framework::GameCamera* active = main->activeCamera();
  if (active && Listed(active)) {
    SetVisibility(true);
    return;
  }
  // Consulted only when the active camera is not listed, so the object stays visible until the
  // change away from a listed camera is over.
  framework::GameCamera* transition = main->transitionCamera();
  SetVisibility(transition && Listed(transition));
}

// An object without a renderer is searched again at each call, so one added later is picked up.
engine::Renderer* LimitVisibility::renderer() {
  if (engine::Renderer* kept = renderer_.get(); kept && !kept->destroyPending()) return kept;
  engine::Renderer* found = sceneObject().Find<engine::Renderer>();
  renderer_ = found;
  return found;
}

// Compares with each renderer's own state, not isVisible, so an unlocked limiter also corrects
// renderers switched by other code.
void LimitVisibility::SetVisibility(bool state) {
  if (engine::Renderer* r = renderer(); r && r->enabled() != state) r->enabled(state);
  if (affectChildren) {
    // Kept for its capacity: a steady frame allocates nothing.
    renderers_.clear();
    sceneObject().FindAllBelow<engine::Renderer>(renderers_);
    for (engine::Renderer* r : renderers_)
      if (r->enabled() != state) r->enabled(state);
    // Drops the raw pointers, which could outlive their renderers before the next call.
    renderers_.clear();
  }
  isVisible = state;
}

// The null check keeps a missing camera from matching a list entry whose handle is empty.
bool LimitVisibility::Listed(const framework::GameCamera* camera) const {
  if (!camera || !limitToCameras) return false;
  for (const auto& listed : *limitToCameras)
    if (listed.get() == camera) return true;
  return false;
}

inline framework::MainCamera* LimitVisibility::mainCamera() const {
  if (framework::ServiceLocator* locator = locator_.get(); locator && !locator->destroyPending() && locator->enabled())
    return locator->mainCamera();
  return FindMainCamera();
}

// Keeps the locator it finds, or an empty handle, which makes the next call search again. The
// labelled object is tried only when there is no locator, not when the locator has no main camera.
framework::MainCamera* LimitVisibility::FindMainCamera() const {
  framework::ServiceLocator* locator = framework::ServiceLocator::Find(world());
  locator_ = locator;
  if (locator) return locator->mainCamera();
  engine::SceneObject* labelled = world().FindLabelled(framework::kMainCameraLabel);
  return labelled ? labelled->FindUp<framework::MainCamera>() : nullptr;
}

}  // namespace tide
