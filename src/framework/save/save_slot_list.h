#pragma once

namespace tide::engine {
class World;
}

namespace tide::framework {

// A menu list of save slots that loads the slot the player picks.
class SaveSlotList {
 public:
  // Reports the load to the host, then starts it; false when the slot did not load.
  bool PickSlot(engine::World& world, int slot) const;
};

}  // namespace tide::framework
