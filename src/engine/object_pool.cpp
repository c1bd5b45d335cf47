/*
 * Carves aligned chunks into equal slots, one size class to a chunk, and takes freed slots back on
 * a list for each class. Refill writes the owning pool and the size class into the chunk's header,
 * where Free reads them again, so PoolDelete needs nothing but the object. A pool must outlive its
 * pooled objects, since its destructor frees the chunks without destroying what they hold.
 */
#include "engine/object_pool.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TIDE_POISON(memory, size) ASAN_POISON_MEMORY_REGION(memory, size)
#define TIDE_UNPOISON(memory, size) ASAN_UNPOISON_MEMORY_REGION(memory, size)
#else
#define TIDE_POISON(memory, size) ((void)(memory), (void)(size))
#define TIDE_UNPOISON(memory, size) ((void)(memory), (void)(size))
#endif

namespace tide::engine {

void PoolDelete::operator()(Object* object) const noexcept {
  if (!object->pooled_) {
    delete object;
    return;
  }
  // The slot starts where the most derived class does, which need not be this base.
  void* slot = dynamic_cast<void*>(object);
  // Runs after the cast above, which needs a living object to find where the slot starts.
  object->~Object();
  ObjectPool::Free(slot);
}

ObjectPool::~ObjectPool() {
  for (void* chunk : chunks_) {
    TIDE_UNPOISON(chunk, kChunkBytes);
    std::free(chunk);
  }
}

void* ObjectPool::Refill(size_t sizeClass) {
  void* chunk = std::aligned_alloc(kChunkBytes, kChunkBytes);
  if (!chunk) throw std::bad_alloc();
  chunks_.push_back(chunk);
  auto* header = static_cast<ChunkHeader*>(chunk);
  header->pool = this;
  header->sizeClass = static_cast<std::uint32_t>(sizeClass);
  char* first = static_cast<char*>(chunk) + kHeaderBytes;
  const size_t slotBytes = SlotBytes(sizeClass);
  const size_t count = (kChunkBytes - kHeaderBytes) / slotBytes;
  TIDE_POISON(first, count * slotBytes);
  SizeClass& slots = classes_[sizeClass];
  slots.next = first + slotBytes;  // the first slot is the one handed out now
  slots.end = first + count * slotBytes;
  return first;
}

void ObjectPool::Free(void* slot) {
  auto address = reinterpret_cast<std::uintptr_t>(slot);
  // Chunks are aligned to their own size, so clearing the low bits of a slot's address gives the
  // header: with 4096-byte chunks, 0x12340 would become 0x12000.
  auto* header = reinterpret_cast<ChunkHeader*>(address & ~static_cast<std::uintptr_t>(kChunkBytes - 1));
  ObjectPool& pool = *header->pool;
  SizeClass& slots = pool.classes_[header->sizeClass];
  auto* free = static_cast<FreeSlot*>(slot);
  free->next = slots.free;
  slots.free = free;
  --pool.inUse_;
  // Comes last because the free-list link is written into the slot itself.
  TIDE_POISON(slot, SlotBytes(header->sizeClass));
}

}  // namespace tide::engine
