#include "framework/inventory/runtime_inventory.h"

namespace tide::framework {

void RuntimeInventory::SelectItemByID(int itemID, SelectItemMode mode) {
  mode_ = mode;
  selectedItemID_ = -1;
  if (itemID < 0) return;
  for (const Carried& c : localItems)
    if (c.itemID == itemID) selectedItemID_ = itemID;
}

int RuntimeInventory::Count(int itemID) const {
  int total = 0;
  for (const Carried& c : localItems)
    if (c.itemID == itemID) total += c.count;
  return total;
}

void RuntimeInventory::Add(int itemID, int count) {
  for (Carried& c : localItems)
    if (c.itemID == itemID) {
      c.count += count;
      return;
    }
  localItems.push_back(Carried{itemID, count});
}

}  // namespace tide::framework
