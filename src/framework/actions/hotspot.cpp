/*
 * Turns a press on a spot into a run of an action list. A press goes to the plain use unless an
 * inventory item is selected in use mode; then the item is put back and matched against the spot's
 * item uses. When none of them starts a list, the player is told so in a subtitle.
 */
#include "framework/actions/hotspot.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/world.h"
#include "framework/actions/run_action_list_asset.h"
#include "framework/characters/subtitles.h"
#include "framework/debug_log.h"
#include "framework/input/hover.h"
#include "framework/inventory/inventory_bar.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

namespace {

// The first letter small, as inside a sentence, unless the word is all capitals ("HTTP page").
std::string Lowered(std::string text) {
  // The second letter decides: "Key" becomes "key", "HTTP page" stays, and "A key" becomes "a key"
  // because a space is no capital.
  const bool acronym = text.size() > 1 && std::isupper(static_cast<unsigned char>(text[1]));
  if (!text.empty() && !acronym) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

void Hotspot::Use() {
  if (ActionList* list = useList.get()) list->Interact();
}

bool Hotspot::UseItem(int itemID) {
  // A matching use with neither list nor asset does not end the search, so a later entry for the
  // same item can still run.
  for (const ItemUse& use : itemUses) {
    if (use.invID != itemID) continue;
    if (ActionList* list = use.useList.get()) {
      list->Interact();
      return true;
    }
    if (use.asset) {
      RunActionListAsset(world(), use.asset);
      return true;
    }
  }
  return false;
}

void Hotspot::CheckContent(engine::ContentCheck& check) const {
  const engine::ContentCheck uses = check.Within("itemUses");
  for (size_t i = 0; i < itemUses.size(); ++i) uses.Within(i).InventoryItem("invID", itemUses[i].invID);
}

void Hotspot::PointerPressed(engine::PointerEvent&) {
  PersistentServices* services = PersistentServices::Find(world());
  RuntimeInventory* inventory = services ? &services->runtimeInventory() : nullptr;
  const int item = inventory ? inventory->selectedItemID() : -1;
  // Without services the item is -1, and the short circuit then keeps the null inventory from
  // being read.
  if (item < 0 || inventory->selectItemMode() != SelectItemMode::Use) {
    Use();
    return;
  }
  inventory->SetNull();
  const std::string itemLabel = ItemLabel(world(), item), label = LabelOf(sceneObject());
  if (UseItem(item)) {
    DebugLog::Info(world(), fmt::format("The {} is used on the {}", itemLabel, label));
    return;
  }
  DebugLog::Info(world(), fmt::format("The {} has no use on the {}", itemLabel, label));
  Subtitles::Get(world()).Say(nullptr, fmt::format("I can't use the {} on the {}.", Lowered(itemLabel), Lowered(label)));
}

}  // namespace tide::framework
