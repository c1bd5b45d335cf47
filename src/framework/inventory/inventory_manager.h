/*
 * Holds the game's item definitions and finds one by a linear scan over the IDs.
 */
#pragma once

#include <string_view>
#include <vector>

#include "framework/inventory/inventory_item.h"
#include "framework/settings/manager_asset.h"

namespace tide::framework {

// The inventory manager: every item of the game, by ID.
class InventoryManager : public ManagerAsset {
 public:
  static constexpr std::string_view kTypeName = "InventoryManager";
  template <class V>
  void Fields(V& v) {
    v("items", items);
  }

  InventoryManager() : ManagerAsset(ManagerKind::Inventory) {}

  std::vector<InventoryItem> items;

  // The pointer leads into the items vector, so changing that vector can leave it dangling. If an
  // ID is repeated, the first entry wins.
  const InventoryItem* GetItem(int id) const {
    for (const InventoryItem& item : items)
      if (item.id == id) return &item;
    return nullptr;
  }
};

}  // namespace tide::framework
