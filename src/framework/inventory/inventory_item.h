#pragma once

#include <string>

namespace tide::framework {

// An item the player can carry, as the inventory manager defines it.
struct InventoryItem {
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("label", label);
    v("categoryID", categoryID);
    v("canCarryMultiple", canCarryMultiple);
    v("carriedAtStart", carriedAtStart);
    v("icon", icon);
  }

  int id = 0;
  std::string label;
  int categoryID = -1;  // the item's category ("bin"); -1 for none
  bool canCarryMultiple = false;
  int carriedAtStart = 0;  // how many of it the player carries when the game starts
  std::string icon;        // the texture asset the inventory bar shows it by; none: a plain slot
};

}  // namespace tide::framework
