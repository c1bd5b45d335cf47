#include "framework/input/clickable.h"

#include "engine/input/pointer_input.h"

namespace tide::framework {

bool TakesClicks(const engine::SceneObject& object) {
  for (const auto& component : object.components())
    if (!component->destroyPending() && (dynamic_cast<const Clickable*>(component.get()) ||
                                         dynamic_cast<const engine::PointerReceiver*>(component.get())))
      return true;
  return false;
}

bool Click(engine::SceneObject& object) {
  Clickable* chosen = nullptr;
  for (const auto& component : object.components())
    if (auto* clickable = component->destroyPending() ? nullptr : dynamic_cast<Clickable*>(component.get()))
      if (!chosen || clickable->clickUse() < chosen->clickUse()) chosen = clickable;
  if (!chosen) return false;
  chosen->Clicked();
  return true;
}

}  // namespace tide::framework
