#include "engine/placements.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace tide::engine {

Placements::~Placements() {
  for (void* chunk : chunks_) std::free(chunk);
}

Placements::Slot Placements::Refill() {
  // Room for the chunk and for all its slots to be free, so that neither keeping it nor
  // freeing can throw.
  chunks_.reserve(chunks_.size() + 1);
  const size_t made = chunks_.size() * kPerChunk + kPerChunk;
  if (made > free_.capacity()) free_.reserve(std::max(2 * free_.capacity(), made));
  void* chunk = std::aligned_alloc(kChunkBytes, kChunkBytes);
  if (!chunk) throw std::bad_alloc();
  chunks_.push_back(chunk);
  auto* positions = static_cast<Vector3*>(chunk);
  next_ = positions + 1;  // the first slot is the one handed out now
  end_ = positions + kPerChunk;
  return SlotAt(positions);
}

}  // namespace tide::engine
