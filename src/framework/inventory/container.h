#pragma once

#include <string_view>
#include <vector>

#include "engine/component.h"

namespace tide::framework {

// Inventory items kept in a scene object (a chest, a drawer), slot by slot.
class Container : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Container";
  template <class V>
  void Fields(V& v) {
    v("slots", slots);
  }

  struct Slot {
    template <class V>
    void Fields(V& v) {
      v("linkedID", linkedID);
      v("count", count);
      v("id", id);
    }

    int linkedID = 0;  // the inventory item the slot holds
    int count = 1;
    int id = 0;  // the slot's own instance ID
    friend bool operator==(const Slot&, const Slot&) = default;
  };

  std::vector<Slot> slots;

  void Clear() { slots.clear(); }
  void AddSlot(int linkedID, int count, int id) { slots.push_back(Slot{linkedID, count, id}); }
};

}  // namespace tide::framework
