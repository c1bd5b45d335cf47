#include "framework/actions/inventory_step.h"

#include "engine/world.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

InventoryStep::InventoryStep() {
  isDisplayed = true;
  category = ActionCategory::Inventory;
  title = "Add";
  description = "Puts an item into the player's inventory and takes the object that showed it out of the scene.";
}

float InventoryStep::Run() {
  if (count > 0) PersistentServices::Get(world()).runtimeInventory().Add(invID, count);
  if (engine::SceneObject* object = obToTake.get()) object->SwitchOn(false);
  return 0;
}

}  // namespace tide::framework
