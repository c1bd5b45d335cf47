#include "engine/placements.h"

#include <cstdlib>
#include <new>

namespace tide::engine {

Placements::~Placements() {
  for (void* chunk : chunks_) std::free(chunk);
}

Placements::Slot Placements::Refill() {
  chunks_.reserve(chunks_.size() + 1);  // so that keeping the chunk cannot throw
  void* chunk = std::aligned_alloc(kChunkBytes, kChunkBytes);
  if (!chunk) throw std::bad_alloc();
  chunks_.push_back(chunk);
  auto* positions = static_cast<Vector3*>(chunk);
  next_ = positions + 1;  // the first slot is the one handed out now
  end_ = positions + kPerChunk;
  return SlotAt(positions);
}

}  // namespace tide::engine
