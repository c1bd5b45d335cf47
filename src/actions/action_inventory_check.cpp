/*
 * Decides between a step's two outcomes by counting what the inventory holds. AssignValues first
 * puts parameter values over invID and intValue, then CheckCondition takes one count, for an item,
 * a category or everything carried, and turns it into true or false. The count comes from the
 * persistent services, so the step keeps no inventory state itself.
 */
#include "actions/action_inventory_check.h"

#include "engine/world.h"
#include "framework/actions/field_range.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide {

using framework::ActionParameter;
using framework::ParameterType;

ActionInventoryCheck::ActionInventoryCheck() {
  // Stop() replaces the whole outcome, so skipTo has to be set after it.
  ifFalse = framework::NextStep::Stop();
  ifFalse.skipTo = -1;
  ifTrue.skipTo = -1;
  numSockets = 2;
  category = framework::ActionCategory::Inventory;
  isDisplayed = true;
  title = "Check";
  description =
      "Queries whether or not the player is carrying an item. If the player can carry multiple amounts of the item, "
      "more options will show.";
}

// A parameter counts only if it is found and has the expected type; otherwise the value already in
// the field stays.
void ActionInventoryCheck::AssignValues(framework::ParameterList& parameters) {
  if (const ActionParameter* p = framework::GetParameter(parameters, parameterID);
      p && p->parameterType == ParameterType::InventoryItem)
    invID = p->intValue;
  if (const ActionParameter* p = framework::GetParameter(parameters, intValueParameterID);
      p && p->parameterType == ParameterType::Integer)
    intValue = p->intValue;
}

bool ActionInventoryCheck::CheckCondition() {
  auto& services = framework::PersistentServices::Get(world());
  const framework::Settings& settings = services.settings();
  const framework::RuntimeInventory& inventory = services.runtimeInventory();
  // Another player's own inventory only counts where players switch and keep their own.
  const bool perPlayer =
      settings.playerSwitching == framework::PlayerSwitching::Allow && !settings.shareInventory && setPlayer;

  int n = 0;
  switch (invCheckType) {
    case InvCheckType::CarryingSpecificItem:
      n = perPlayer ? inventory.Count(invID, playerID) : inventory.Count(invID);
      break;
    case InvCheckType::NumberOfItemsCarrying:
      if (checkNumberInCategory) {
        n = perPlayer ? inventory.NumberOfItemsCarriedInCategory(categoryIDToCheck, playerID)
                      : inventory.NumberOfItemsCarriedInCategory(categoryIDToCheck);
      } else {
        n = perPlayer ? inventory.NumberOfItemsCarried(playerID) : inventory.NumberOfItemsCarried();
      }
      break;
    // An unknown check type leaves n at 0 and carries on to the tests below.
    default: framework::WarnOutOfRange(*this, "invCheckType", static_cast<int>(invCheckType)); break;
  }

  // Counting everything carried always compares with intValue, whatever doCount says. For a
  // specific item it matters: with 2 carried and the defaults EqualTo and 1, doCount gives false,
  // while without it 2 > 0 gives true.
  if (doCount || invCheckType == InvCheckType::NumberOfItemsCarrying) {
    switch (intCondition) {
      case IntCondition::EqualTo: return n == intValue;
      case IntCondition::NotEqualTo: return n != intValue;
      case IntCondition::LessThan: return n < intValue;
      case IntCondition::MoreThan: return n > intValue;
    }
    // Reached only when intCondition is none of the four, since each case returns.
    framework::WarnOutOfRange(*this, "intCondition", static_cast<int>(intCondition));
    return false;
  }
  return n > 0;
}

// invID is checked only for the check type that reads it.
void ActionInventoryCheck::CheckContent(engine::ContentCheck& check) const {
  check.Parameter("parameterID", parameterID);
  check.Parameter("intValueParameterID", intValueParameterID);
  // An item a parameter supplies is known only as the list runs.
  if (invCheckType == InvCheckType::CarryingSpecificItem && parameterID < 0) check.InventoryItem("invID", invID);
}

}  // namespace tide
