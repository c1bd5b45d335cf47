/*
 * Holds the settings of a step that switches several systems at once. Fields hands each setting to
 * a visitor under a text key, with the value names for the enums, and Run later reads the same
 * members. A newly made step leaves the systems alone until a setting is changed.
 */
#pragma once

#include <string_view>

#include "framework/actions/action_step.h"
#include "framework/settings/lock_type.h"
#include "framework/settings/settings.h"

namespace tide {

// Switches the framework's systems on and off in one step, and can change the movement method
// (in the running settings only; saved games do not record it).
class ActionSystemLock : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ActionSystemLock";
  template <class V>
  void Fields(V& v) {
    // The base step's fields are visited ahead of this step's own.
    ActionStep::Fields(v);
    v("changeMovementMethod", changeMovementMethod);
    v("newMovementMethod", newMovementMethod,
      {"PointAndClick", "Direct", "FirstPerson", "Drag", "None", "StraightToCursor"});
    // A new lock needs a member, a line here and an entry in Run's range check, besides the code
    // that applies it.
    v("cursorLock", cursorLock, {"Enabled", "Disabled", "NoChange"});
    v("inputLock", inputLock, {"Enabled", "Disabled", "NoChange"});
    v("interactionLock", interactionLock, {"Enabled", "Disabled", "NoChange"});
    v("menuLock", menuLock, {"Enabled", "Disabled", "NoChange"});
    v("movementLock", movementLock, {"Enabled", "Disabled", "NoChange"});
    v("cameraLock", cameraLock, {"Enabled", "Disabled", "NoChange"});
    v("triggerLock", triggerLock, {"Enabled", "Disabled", "NoChange"});
    v("playerLock", playerLock, {"Enabled", "Disabled", "NoChange"});
    v("saveLock", saveLock, {"Enabled", "Disabled", "NoChange"});
    v("keyboardGameplayMenusLock", keyboardGameplayMenusLock, {"Enabled", "Disabled", "NoChange"});
  }

  using LockType = framework::LockType;

  // While this is false, newMovementMethod is ignored, whatever it holds.
  bool changeMovementMethod = false;
  framework::MovementMethod newMovementMethod = framework::MovementMethod::PointAndClick;
  // NoChange is the default for each lock, so a step set up for one system does not disturb the
  // rest.
  LockType cursorLock = LockType::NoChange;
  LockType inputLock = LockType::NoChange;
  LockType interactionLock = LockType::NoChange;
  LockType menuLock = LockType::NoChange;
  LockType movementLock = LockType::NoChange;
  LockType cameraLock = LockType::NoChange;
  LockType triggerLock = LockType::NoChange;
  LockType playerLock = LockType::NoChange;
  LockType saveLock = LockType::NoChange;
  // Takes effect only when a player input is found; otherwise Run skips it silently.
  LockType keyboardGameplayMenusLock = LockType::NoChange;

  ActionSystemLock();

  float Run() override;
};

}  // namespace tide
