#pragma once

#include <map>
#include <vector>

#include "engine/component.h"
#include "framework/inventory/inventory_item.h"

namespace tide::framework {

// How a selected item is to be used.
enum class SelectItemMode { Use, Give };

// The items the player carries during play, and the one selected. With player switching each
// player character has an inventory of its own: localItems is the active player's (or the one
// shared by all), the others wait in otherPlayersItems.
class RuntimeInventory : public engine::Component {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  // One carried item and how many of it.
  struct Carried {
    int itemID = 0;
    int count = 1;
  };

  std::vector<Carried> localItems;
  int activePlayerID = 0;
  std::map<int, std::vector<Carried>> otherPlayersItems;  // by player ID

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

  // How many of an item the inventory in use holds (0 when none).
  int Count(int itemID) const { return CountIn(localItems, itemID); }
  // The same in a given player's inventory.
  int Count(int itemID, int playerID) const { return CountIn(ItemsOf(playerID), itemID); }
  // How many different items are carried, of every category or of one (the inventory
  // manager's categories; without a manager no item has one).
  int NumberOfItemsCarried() const { return Distinct(localItems, nullptr); }
  int NumberOfItemsCarried(int playerID) const { return Distinct(ItemsOf(playerID), nullptr); }
  int NumberOfItemsCarriedInCategory(int categoryID) const { return Distinct(localItems, &categoryID); }
  int NumberOfItemsCarriedInCategory(int categoryID, int playerID) const {
    return Distinct(ItemsOf(playerID), &categoryID);
  }

  // Takes up to `count` of an item away (an item none are left of is no longer carried).
  void Remove(int itemID, int count = 1);
  // Adds `count` of an item; one the inventory manager says cannot be carried in multiples
  // is held once at most.
  void Add(int itemID, int count = 1);
  void Add(int itemID, int count, int playerID);

 private:
  const std::vector<Carried>& ItemsOf(int playerID) const;
  static int CountIn(const std::vector<Carried>& items, int itemID);
  int Addable(const std::vector<Carried>& items, int itemID, int count) const;
  int Distinct(const std::vector<Carried>& items, const int* categoryID) const;

  int selectedItemID_ = -1;
  SelectItemMode mode_ = SelectItemMode::Use;
  int lastExamined_ = -1;
};

}  // namespace tide::framework
