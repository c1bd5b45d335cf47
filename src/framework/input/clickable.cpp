/*
 * Decides what the pointer can use on a scene object and carries out the click. TakesClicks
 * accepts pointer receivers as well as clickables, whereas Click uses clickables alone, so an
 * object can take the pointer and still give false from Click.
 */
#include "framework/input/clickable.h"

#include "engine/input/pointer_input.h"
#include "framework/services/persistent_services.h"
#include "framework/services/state_handler.h"

namespace tide::framework {

bool TakesClicks(const engine::SceneObject& object) {
  // A switched-off object is out of the game (a step took it): nothing there can be used.
  if (!object.onInTree()) return false;
  for (const auto& component : object.components())
    if (!component->destroyPending() && (dynamic_cast<const Clickable*>(component.get()) ||
                                         dynamic_cast<const engine::PointerReceiver*>(component.get())))
      return true;
  return false;
}

bool Click(engine::SceneObject& object) {
  if (!object.onInTree()) return false;
  Clickable* chosen = nullptr;
  for (const auto& component : object.components())
    if (auto* clickable = component->destroyPending() ? nullptr : dynamic_cast<Clickable*>(component.get()))
      if (!chosen || clickable->clickUse() < chosen->clickUse()) chosen = clickable;
  if (!chosen) return false;
  chosen->Clicked();
  return true;
}

bool CursorLocked(engine::World& world) {
  const PersistentServices* services = PersistentServices::Find(world);
  // A world without the services counts as unlocked.
  return services && !services->stateHandler().IsOn(GameSystem::Cursor);
}

}  // namespace tide::framework
