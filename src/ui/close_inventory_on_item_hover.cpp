/*
 * Asks the runtime inventory for the selected item on pointer entry; a negative ID means none is
 * held, and the list is not run.
 */
#include "ui/close_inventory_on_item_hover.h"

#include "framework/actions/run_action_list_asset.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide {

void CloseInventoryOnItemHover::PointerEntered(engine::PointerEvent&) {
  if (framework::PersistentServices::Get(world()).runtimeInventory().selectedItemID() < 0) return;
  framework::RunActionListAsset(world(), ActionList, -1, 0);
}

}  // namespace tide
