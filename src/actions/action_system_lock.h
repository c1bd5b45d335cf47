#pragma once

#include "framework/actions/action_step.h"
#include "framework/settings/lock_type.h"
#include "framework/settings/settings.h"

namespace tide {

// Switches the framework's systems on and off in one step, and can change the movement method
// (in the running settings only; saved games do not record it).
class ActionSystemLock : public framework::ActionStep {
 public:
  using LockType = framework::LockType;

  bool changeMovementMethod = false;
  framework::MovementMethod newMovementMethod = framework::MovementMethod::PointAndClick;
  LockType cursorLock = LockType::NoChange;
  LockType inputLock = LockType::NoChange;
  LockType interactionLock = LockType::NoChange;
  LockType menuLock = LockType::NoChange;
  LockType movementLock = LockType::NoChange;
  LockType cameraLock = LockType::NoChange;
  LockType triggerLock = LockType::NoChange;
  LockType playerLock = LockType::NoChange;
  LockType saveLock = LockType::NoChange;
  LockType keyboardGameplayMenusLock = LockType::NoChange;

  ActionSystemLock();

  float Run() override;
};

}  // namespace tide
