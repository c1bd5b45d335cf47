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
  title = "Add or remove";
  description = "Gives the player an item, or takes one away.";
}

void InventoryStep::AssignValues(ParameterList& parameters) {
  if (const ActionParameter* p = GetParameter(parameters, parameterID); p && p->parameterType == ParameterType::InventoryItem)
    invID = p->intValue;
}

float InventoryStep::Run() {
  RuntimeInventory& inventory = PersistentServices::Get(world()).runtimeInventory();
  const int before = inventory.Count(invID);
  if (change == Change::Add)
    inventory.Add(invID, amount);
  else
    inventory.Remove(invID, amount);
  DebugLog::Info(world(), fmt::format("The inventory holds {} of item {} (it held {})", inventory.Count(invID), invID,
                                      before));
  return 0;
}

void InventoryStep::CheckContent(engine::ContentCheck& check) const {
  check.Parameter("parameterID", parameterID);
  if (parameterID < 0) check.InventoryItem("invID", invID);
  if (amount < 1) check.Fault("amount", fmt::format("expected 1 or more, got {}", amount));
}

}  // namespace tide::framework
