#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace tide::engine {

// Frees an object where it was made: in its pool's slot, or on the heap.
struct PoolDelete {
  void operator()(Object* object) const noexcept;
};
// An object the engine owns, made by an ObjectPool.
template <class T>
using Pooled = std::unique_ptr<T, PoolDelete>;

// Memory for the scene objects and components a world makes. Slots of one size lie together
// in chunks, so the components of a class made one after another sit side by side and a frame
// pass over them reads memory in order; making and freeing one is a free-list pop or push
// instead of a trip to the heap. A freed slot is found again from its address alone (chunks are
// aligned to their size), so an object needs only a flag to know where it came from.
//
// Used from the world's thread only. The world frees its objects before its pool; the chunks
// stay until the pool goes, holding at most what the world held at its fullest.
class ObjectPool {
 public:
  static constexpr size_t kGrain = 16;  // slot sizes step by this, and slots align to it
  // A class aligned to up to a cache line gets slots on line starts: its size is a multiple of
  // its alignment, and slots of that size follow a header of whole lines.
  static constexpr size_t kLineBytes = 64;
  static constexpr size_t kLargest = 512;  // larger objects come from the heap
  static constexpr size_t kChunkBytes = 64 * 1024;

  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool();

  // A new T made in a slot of this pool (from the heap when T is too large or too aligned for
  // one). A constructor that throws leaves the slot free again.
  template <class T, class... Args>
  Pooled<T> Make(Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>);
    if constexpr (sizeof(T) > kLargest || alignof(T) > kLineBytes) {
      return Pooled<T>(new T(std::forward<Args>(args)...));
    } else {
      void* slot = Allocate(
          sizeof(T), requires { T::kPoolApart; });
      T* made = nullptr;
      try {
        made = ::new (slot) T(std::forward<Args>(args)...);
      } catch (...) {
        Free(slot);
        throw;
      }
      static_cast<Object*>(made)->pooled_ = true;
      return Pooled<T>(made);
    }
  }

  // Slots handed out and not yet freed, over all sizes.
  size_t slotsInUse() const { return inUse_; }

 private:
  friend struct PoolDelete;
  // Returns a slot of some pool; `slot` is the start of the object made in it.
  static void Free(void* slot);

  static constexpr size_t kClasses = kLargest / kGrain;
  struct FreeSlot {
    FreeSlot* next;
  };
  // The start of every chunk: which pool and size it serves. Slots follow, from kHeaderBytes.
  struct ChunkHeader {
    ObjectPool* pool;
    std::uint32_t sizeClass;
  };
  // Two cache lines, so that a slot whose size is a multiple of 128 starts a pair of lines:
  // the processor fetches lines in aligned pairs, and an object's first two then come as one.
  static constexpr size_t kHeaderBytes = 128;
  struct SizeClass {
    FreeSlot* free = nullptr;
    char* next = nullptr;  // unused part of the newest chunk
    char* end = nullptr;
  };

  // Slot sizes step by kGrain; a class that asks for it (kPoolApart: the scene objects) has
  // chunks of its own, so that it never sits between components of the same size.
  static constexpr size_t SlotBytes(size_t sizeClass) { return (sizeClass % kClasses + 1) * kGrain; }
  void* Allocate(size_t size, bool apart) {
    const size_t sizeClass = (size + kGrain - 1) / kGrain - 1 + (apart ? kClasses : 0);
    SizeClass& slots = classes_[sizeClass];
    void* slot;
    if (FreeSlot* free = slots.free) {
      MarkUsable(free, sizeof(FreeSlot));
      slots.free = free->next;
      slot = free;
    } else if (slots.next != slots.end) {
      slot = slots.next;
      slots.next += SlotBytes(sizeClass);
    } else {
      slot = Refill(sizeClass);
    }
    ++inUse_;
    MarkUsable(slot, size);
    return slot;
  }
  void* Refill(size_t sizeClass);
  // Under the address sanitizer a free slot is unusable memory, so a use after free is caught.
  // Inline, so that without the sanitizer it is nothing at all.
  static void MarkUsable([[maybe_unused]] void* memory, [[maybe_unused]] size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_unpoison_memory_region(memory, size);
#endif
  }

  std::array<SizeClass, 2 * kClasses> classes_{};
  std::vector<void*> chunks_;
  size_t inUse_ = 0;
};

}  // namespace tide::engine
