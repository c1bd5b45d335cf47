/*
 * Counts a scene service's wake-ups and starts, stamping each with the next shared ticket: a
 * higher ticket means later.
 */
#include "framework/services/scene_service.h"

#include "engine/world.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

void SceneService::WakeUp() {
  ++wakeUps;
  wokenAt = PersistentServices::Get(world()).NextTicket();
}

void SceneService::StartUp() {
  ++startUps;
  startedAt = PersistentServices::Get(world()).NextTicket();
}

}  // namespace tide::framework
