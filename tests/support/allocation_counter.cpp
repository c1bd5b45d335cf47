/*
 * Replaces the global operator new and delete, and where possible malloc, calloc and realloc, to
 * count the allocations one thread makes between StartCounting and StopCounting. Each replacement
 * adds to a thread-local counter only while that thread's flag is set, then forwards to the C
 * library. Other threads allocate through the same functions without affecting the result.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TIDE_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDE_COUNT_MALLOC 0
#endif
#endif
#ifndef TIDE_COUNT_MALLOC
#define TIDE_COUNT_MALLOC 1
#endif

namespace {
// These start from constants, so reading them inside malloc runs no constructor that could itself
// allocate.
thread_local bool counting = false;
thread_local long newCount = 0;
thread_local long mallocCount = 0;

void* Allocate(std::size_t size) {
  if (counting) ++newCount;
  // A size of 0 becomes 1 because operator new must return a non-null pointer, while malloc(0) may
  // return null. Where malloc is counted too, this call also raises mallocCount, so one plain new
  // appears in both counts.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (counting) ++newCount;
  std::size_t a = static_cast<std::size_t>(align);
  // aligned_alloc expects a size that is a multiple of the alignment, so the size is rounded up:
  // 20 bytes at alignment 16 become 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace tide::test_support {

bool CountsMalloc() { return TIDE_COUNT_MALLOC != 0; }

void StartCounting() {
  newCount = 0;
  mallocCount = 0;
  counting = true;
}

AllocationCounts StopCounting() {
  counting = false;
  return {newCount, mallocCount};
}

}  // namespace tide::test_support

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The exception must be caught here, since letting it leave a noexcept function would end the
  // program.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Every form of new above gets its memory from malloc or aligned_alloc, so plain free suits all
// the deletes.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#if TIDE_COUNT_MALLOC
// glibc's own entry points stay reachable under these names, so counting wrappers can forward.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t size) {
  // Forwarding to std::malloc here would call this same function again without end, hence the
  // __libc_ name.
  if (counting) ++mallocCount;
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  if (counting) ++mallocCount;
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  if (counting) ++mallocCount;
  return __libc_realloc(p, size);
}
}
#endif
