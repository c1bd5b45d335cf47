#pragma once

#include <vector>

#include "engine/component.h"
#include "framework/inventory/inventory_item.h"

namespace tide::framework {

// How a selected item is to be used.
enum class SelectItemMode { Use, Give };

// The items the player carries during play, and the one selected.
class RuntimeInventory : public engine::Component {
 public:
  // One carried item and how many of it.
  struct Carried {
    int itemID = 0;
    int count = 1;
  };

  std::vector<Carried> localItems;

  // Selects the item with this ID (-1 or an ID the player does not carry: none).
  void SelectItemByID(int itemID, SelectItemMode mode = SelectItemMode::Use);
  // Selects an item whether or not the player carries it (a tool such as the examine eye);
  // nullptr selects none.
  void SelectItem(const InventoryItem* item, SelectItemMode mode = SelectItemMode::Use) {
    mode_ = mode;
    selectedItemID_ = item ? item->id : -1;
  }
  void SetNull() { selectedItemID_ = -1; }
  int selectedItemID() const { return selectedItemID_; }
  SelectItemMode selectItemMode() const { return mode_; }

  // Runs the examine interaction of an item.
  void Look(int itemID) { lastExamined_ = itemID; }
  int lastExamined() const { return lastExamined_; }

  int Count(int itemID) const;
  void Add(int itemID, int count = 1);

 private:
  int selectedItemID_ = -1;
  SelectItemMode mode_ = SelectItemMode::Use;
  int lastExamined_ = -1;
};

}  // namespace tide::framework
