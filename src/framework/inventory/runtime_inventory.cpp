/*
 * Keeps item counts per player and the current selection. Adding goes through Addable, which trims
 * the count by what the inventory manager allows, and then AddTo, which merges it into an entry.
 * Counting and removing work on the entries directly and cope with several entries for one item.
 * activePlayerID decides which list is meant: localItems for that ID, otherPlayersItems for the
 * rest.
 */
#include "framework/inventory/runtime_inventory.h"

#include <algorithm>

#include "engine/world.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/settings/references.h"

namespace tide::framework {

namespace {
void AddTo(std::vector<RuntimeInventory::Carried>& items, int itemID, int count) {
  for (RuntimeInventory::Carried& c : items)
    if (c.itemID == itemID) {
      c.count += count;
      return;
    }
  items.push_back(RuntimeInventory::Carried{itemID, count});
}
}  // namespace

void RuntimeInventory::SelectItemByID(int itemID, SelectItemMode mode) {
  // The mode is set even when nothing ends up selected. The old selection is dropped before the
  // search, so an ID not carried leaves -1.
  mode_ = mode;
  selectedItemID_ = -1;
  if (itemID < 0) return;
  for (const Carried& c : localItems)
    if (c.itemID == itemID) selectedItemID_ = itemID;
}

const std::vector<RuntimeInventory::Carried>& RuntimeInventory::ItemsOf(int playerID) const {
  // A shared empty list to return by reference, so that asking about an unknown player adds no
  // entry to the map.
  static const std::vector<Carried> kNone;
  if (playerID == activePlayerID) return localItems;
  auto it = otherPlayersItems.find(playerID);
  return it == otherPlayersItems.end() ? kNone : it->second;
}

int RuntimeInventory::CountIn(const std::vector<Carried>& items, int itemID) {
  int total = 0;
  for (const Carried& c : items)
    if (c.itemID == itemID) total += c.count;
  return total;
}

int RuntimeInventory::Distinct(const std::vector<Carried>& items, const int* categoryID) const {
  std::shared_ptr<InventoryManager> manager;
  if (categoryID)
    if (auto references = References::Find(world()))
      manager = std::dynamic_pointer_cast<InventoryManager>(references->slot(ManagerKind::Inventory));
  std::vector<int> seen;
  for (const Carried& c : items) {
    if (c.count <= 0 || std::find(seen.begin(), seen.end(), c.itemID) != seen.end()) continue;
    if (categoryID) {
      const InventoryItem* item = manager ? manager->GetItem(c.itemID) : nullptr;
      if (!item || item->categoryID != *categoryID) continue;
    }
    seen.push_back(c.itemID);
  }
  return static_cast<int>(seen.size());
}

int RuntimeInventory::Addable(const std::vector<Carried>& items, int itemID, int count) const {
  // An item that cannot be carried in multiples is held once at most; an item the manager
  // does not know keeps whatever is added.
  auto references = References::Find(world());
  auto manager = references ? std::dynamic_pointer_cast<InventoryManager>(references->slot(ManagerKind::Inventory))
                            : nullptr;
  const InventoryItem* item = manager ? manager->GetItem(itemID) : nullptr;
  if (!item || item->canCarryMultiple || count <= 0) return count;
  // Holding none and adding 3 gives clamp(1, 0, 3) = 1; already holding one gives clamp(0, 0, 3) =
  // 0. The early return for counts of zero or less keeps the upper bound from falling below the
  // lower.
  return std::clamp(1 - CountIn(items, itemID), 0, count);
}

void RuntimeInventory::Add(int itemID, int count) { Add(itemID, count, activePlayerID); }

void RuntimeInventory::Remove(int itemID, int count) {
  for (Carried& c : localItems)
    if (c.itemID == itemID && count > 0) {
      // Entries are drained in order: taking 4 from entries of 2 and 3 leaves 0 and 1, and the
      // emptied one is erased after the loop.
      const int taken = std::min(c.count, count);
      c.count -= taken;
      count -= taken;
    }
  std::erase_if(localItems, [](const Carried& c) { return c.count <= 0; });
}

void RuntimeInventory::Add(int itemID, int count, int playerID) {
  std::vector<Carried>& items = playerID == activePlayerID ? localItems : otherPlayersItems[playerID];
  const int allowed = Addable(items, itemID, count);
  if (allowed != count && allowed <= 0) return;
  AddTo(items, itemID, allowed);
}

}  // namespace tide::framework
