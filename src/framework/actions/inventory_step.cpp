/*
 * Changes how many of one item the inventory holds and finishes within the same run. A list
 * parameter can replace the item's ID beforehand, and the counts before and after go to the log.
 */
#include "framework/actions/inventory_step.h"

#include <fmt/format.h>

#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

InventoryStep::InventoryStep() {
  isDisplayed = true;
  category = ActionCategory::Inventory;
  title = "Add";
  description = "Puts an item into the player's inventory and takes the object that showed it out of the scene.";
}

void InventoryStep::AssignValues(ParameterList& parameters) {
  // A parameter of another type, or an ID of -1, leaves invID as it is.
  if (const ActionParameter* p = GetParameter(parameters, parameterID); p && p->parameterType == ParameterType::InventoryItem)
    invID = p->intValue;
}

float InventoryStep::Run() {
  RuntimeInventory& inventory = PersistentServices::Get(world()).runtimeInventory();
  const int before = inventory.Count(invID);
  if (change == Change::Remove) {
    inventory.Remove(invID, count);
  } else {
    // A count of 0 or less adds nothing, but the object is still switched off.
    if (count > 0) inventory.Add(invID, count);
    if (engine::SceneObject* object = obToTake.get()) object->SwitchOn(false);
  }
  DebugLog::Info(world(), fmt::format("The inventory holds {} of item {} (it held {})", inventory.Count(invID), invID,
                                      before));
  return 0;
}

void InventoryStep::CheckContent(engine::ContentCheck& check) const {
  check.Parameter("parameterID", parameterID);
  // With a parameter the item is known only once the list runs, so the stored invID is checked
  // only when none is named.
  if (parameterID < 0) check.InventoryItem("invID", invID);
  if (count < 1) check.Fault("count", fmt::format("expected 1 or more, got {}", count));
}

}  // namespace tide::framework
