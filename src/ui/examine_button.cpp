/*
 * Drives the examine tool through the framework's inventory selection. Beginning a drag selects
 * the tool's item, ending it clears the selection and clicks the slot underneath, and a drop on
 * the button looks at the item then selected. OnFrame brings the icon back whenever no touch or
 * primary button is down.
 */
#include "ui/examine_button.h"

#include <memory>

#include "engine/world.h"
#include "framework/input/player_input.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/menus/menu_slot_click_handler.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"

namespace tide {

using framework::PersistentServices;
using framework::SelectItemMode;

void ExamineButton::ShowIcon(bool on) const {
  if (engine::SceneObject* icon = ActiveIcon.get()) icon->SwitchOn(on);
}

void ExamineButton::UpdateDragState() {
  // This object's own scene is searched first, so its input is preferred when several scenes are
  // open.
  framework::PlayerInput* input = scene().FindComponent<framework::PlayerInput>();
  if (!input) input = world().FindComponent<framework::PlayerInput>();
  if (input) input->UpdateDragState();
}

void ExamineButton::PointerDragBegan(engine::PointerEvent&) {
  // Stays null when there are no references, no inventory manager or no such item; the selection
  // call is made all the same.
  const framework::InventoryItem* eye = nullptr;
  if (auto references = framework::References::Find(world()))
    if (auto manager =
            std::dynamic_pointer_cast<framework::InventoryManager>(references->slot(framework::ManagerKind::Inventory)))
      eye = manager->GetItem(ExamineEyeId);
  PersistentServices::Get(world()).runtimeInventory().SelectItem(eye, SelectItemMode::Use);
  UpdateDragState();
  ShowIcon(false);
}

void ExamineButton::PointerDragEnded(engine::PointerEvent& event) {
  // The selection is cleared before the slot is clicked, so the click arrives with no item held.
  PersistentServices::Get(world()).runtimeInventory().SelectItemByID(-1, SelectItemMode::Use);
  UpdateDragState();
  engine::SceneObject* over = event.over.get();
  auto* slot = over ? over->Find<framework::MenuSlotClickHandler>() : nullptr;
  // A drag that ends away from a slot leaves the icon hidden here; OnFrame shows it once the
  // pointer is released.
  if (!slot) return;
  // The slot's handler acts on secondary clicks: the framework turns this one into a right-click
  // on the slot, which examines the item there.
  engine::PointerEvent click = world().pointer().MakeEvent(engine::PointerButton::Secondary);
  slot->Click(click);
  ShowIcon(true);
}

void ExamineButton::PointerDropped(engine::PointerEvent&) {
  auto& inventory = PersistentServices::Get(world()).runtimeInventory();
  if (inventory.selectedItemID() < 0) return;
  inventory.Look(inventory.selectedItemID());
  ShowIcon(true);
}

void ExamineButton::OnFrame() {
  const engine::PointerInput& pointer = world().pointer();
  if (pointer.touchCount() == 0 && !pointer.mouseHeld(engine::PointerButton::Primary)) ShowIcon(true);
}

}  // namespace tide
