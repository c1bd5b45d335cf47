#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/quaternion.h"

namespace tide::engine {

// Where a world keeps its scene objects' placements: the local positions, rotations and scales,
// each kind in a dense array of its own, apart from the objects. A pass that moves many objects
// writes their positions side by side (twelve bytes an object) instead of a line of each
// object; the objects stay out of the cache. Slots lie in chunks that never move, so a
// placement keeps its address for the life of its object.
//
// Used from the world's thread only. The chunks stay until the store goes, holding at most what
// the world held at its fullest.
class Placements {
 public:
  struct Slot {
    Vector3* position;
    Quaternion* rotation;
    Vector3* scale;
  };

  Placements() = default;
  Placements(const Placements&) = delete;
  Placements& operator=(const Placements&) = delete;
  ~Placements();

  // A placement at the origin, unturned, at scale 1.
  Slot Take() {
    Slot slot;
    if (free_) {
      slot = SlotAt(free_);
      free_ = NextFree(free_);
    } else if (next_ != end_) {
      slot = SlotAt(next_++);
    } else {
      slot = Refill();
    }
    *slot.position = Vector3(0);
    *slot.rotation = QuaternionIdentity();
    *slot.scale = Vector3(1);
    ++inUse_;
    return slot;
  }
  // Hands back the placement whose position is at `position`.
  void Give(Vector3* position) {
    SetNextFree(position, free_);
    free_ = position;
    --inUse_;
  }

  size_t inUse() const { return inUse_; }

 private:
  static constexpr size_t kChunkBytes = 64 * 1024;
  // A chunk is its positions, then its rotations, then its scales; a position's slot is found
  // from its address alone (chunks are aligned to their size).
  static constexpr size_t kPerChunk = kChunkBytes / (2 * sizeof(Vector3) + sizeof(Quaternion));
  static constexpr size_t kRotationsAt = kPerChunk * sizeof(Vector3);
  static constexpr size_t kScalesAt = kRotationsAt + kPerChunk * sizeof(Quaternion);

  static Slot SlotAt(Vector3* position) {
    const auto address = reinterpret_cast<std::uintptr_t>(position);
    const std::uintptr_t chunk = address & ~static_cast<std::uintptr_t>(kChunkBytes - 1);
    const size_t index = (address - chunk) / sizeof(Vector3);
    return Slot{position, reinterpret_cast<Quaternion*>(chunk + kRotationsAt) + index,
                reinterpret_cast<Vector3*>(chunk + kScalesAt) + index};
  }
  // A free slot's position holds the next free one.
  static constexpr size_t kLinkBytes = sizeof(Vector3*);
  static_assert(kLinkBytes <= sizeof(Vector3));
  static Vector3* NextFree(Vector3* position) {
    Vector3* next;
    __builtin_memcpy(&next, position, kLinkBytes);
    return next;
  }
  static void SetNextFree(Vector3* position, Vector3* next) { __builtin_memcpy(position, &next, kLinkBytes); }
  Slot Refill();

  Vector3* free_ = nullptr;
  Vector3* next_ = nullptr;  // unused part of the newest chunk's positions
  Vector3* end_ = nullptr;
  std::vector<void*> chunks_;
  size_t inUse_ = 0;
};

}  // namespace tide::engine
