/*
 * Applies a group of system switches in one pass and then ends, as both ways out of Run return 0.
 * An optional change of movement method comes first. Eight of the locks then go through the state
 * handler, the save lock goes to the player menus and the last lock goes to the player input. A
 * lock set to NoChange leaves its system as it was.
 */
#include "actions/action_system_lock.h"

#include <utility>

#include "engine/world.h"
#include "framework/actions/field_range.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "framework/services/state_handler.h"

namespace tide {

using framework::GameSystem;

ActionSystemLock::ActionSystemLock() {
  isDisplayed = true;
  category = framework::ActionCategory::Engine;
  title = "Manage systems";
  description =
      "Enables and disables individual systems of the framework, such as interactions. It can also change the "
      "movement method set in the framework's settings, but that change is not recorded in saved games.";
}

float ActionSystemLock::Run() {
  engine::World& w = world();
  auto& services = framework::PersistentServices::Get(w);

  if (changeMovementMethod) {
    // The cursor lock is set up for the new method before the settings name it.
    if (auto* locator = framework::ServiceLocator::Find(w))
      if (framework::PlayerInput* input = locator->playerInput()) input->InitialiseCursorLock(newMovementMethod);
    services.settings().movementMethod = newMovementMethod;
  }

  // A lock that holds none of the three values changes nothing, as NoChange, but says so.
  const std::pair<LockType, const char*> locks[] = {
      {cursorLock, "cursorLock"},
      {inputLock, "inputLock"},
      {interactionLock, "interactionLock"},
      {menuLock, "menuLock"},
      {movementLock, "movementLock"},
      {cameraLock, "cameraLock"},
      {triggerLock, "triggerLock"},
      {playerLock, "playerLock"},
      {saveLock, "saveLock"},
      {keyboardGameplayMenusLock, "keyboardGameplayMenusLock"},
  };
  // This pass only reports. A value outside the range, such as 7, is neither corrected nor a
  // reason to stop, and it then fails the equality tests below, so the other locks still take
  // effect.
  for (const auto& [lock, field] : locks)
    if (!framework::InRange(lock, LockType::Enabled, LockType::NoChange))
      framework::WarnOutOfRange(*this, field, static_cast<int>(lock));

  framework::StateHandler& state = services.stateHandler();
  // Only locks with a GameSystem counterpart belong in this table. saveLock and
  // keyboardGameplayMenusLock have none here and are handled after the loop.
  const std::pair<LockType, GameSystem> systems[] = {
      {cursorLock, GameSystem::Cursor},           {inputLock, GameSystem::Input},
      {interactionLock, GameSystem::Interaction}, {menuLock, GameSystem::Menu},
      {movementLock, GameSystem::Movement},       {cameraLock, GameSystem::Camera},
      {triggerLock, GameSystem::Trigger},         {playerLock, GameSystem::Player},
  };
  for (const auto& [lock, system] : systems) {
    if (lock == LockType::Enabled) state.SetSystem(system, true);
    if (lock == LockType::Disabled) state.SetSystem(system, false);
  }

  // The flag has the opposite sense to the lock: Enabled means saving is allowed, so lockSave
  // becomes false. Two separate tests let NoChange keep the current flag.
  if (saveLock == LockType::Enabled) services.playerMenus().lockSave = false;
  if (saveLock == LockType::Disabled) services.playerMenus().lockSave = true;

  // Without this return, the comparison below would turn NoChange into false and switch keyboard
  // control off.
  if (keyboardGameplayMenusLock != LockType::Enabled && keyboardGameplayMenusLock != LockType::Disabled) return 0;
  if (auto* locator = framework::ServiceLocator::Find(w))
    if (framework::PlayerInput* input = locator->playerInput())
      input->canKeyboardControlMenusDuringGameplay = keyboardGameplayMenusLock == LockType::Enabled;
  return 0;
}

}  // namespace tide
