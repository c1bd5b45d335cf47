/*
 * Ties a camera's frame updates to its being enabled. Disabling looks the services up without
 * insisting on them, and skips unregistering when there are none.
 */
#include "framework/camera/game_camera.h"

#include "framework/services/persistent_services.h"

namespace tide::framework {

void GameCamera::OnEnabled() {
  PersistentServices::Get(world()).stateHandler().Register(StateHandler::UpdateGroup::Cameras, *this, *this);
}

void GameCamera::OnDisabled() {
  if (auto* services = PersistentServices::Find(world())) services->stateHandler().Unregister(*this);
}

}  // namespace tide::framework
