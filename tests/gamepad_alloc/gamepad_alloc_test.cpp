// Proves that the gamepad path allocates nothing per frame or per event once it is running.
// Two counters, both only on the main thread and only while a region is being measured:
// C++ allocations (a replaced operator new) and C allocations (malloc and friends, which is what
// SDL uses). AddressSanitizer owns malloc itself, so under it only operator new is counted.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/input/virtual_gamepad.h"
#include "engine/world.h"
#include "publisher/gamepad/orv_joypad_manager.h"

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
thread_local bool counting = false;
thread_local long newCount = 0;
thread_local long mallocCount = 0;

void* Allocate(std::size_t size) {
  if (counting) ++newCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (counting) ++newCount;
  std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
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

namespace tide {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;

struct Counts {
  long news = 0;
  long mallocs = 0;
};

// Counts what one component's frame allocates, on top of what it does anyway.
template <class Base>
class Measured : public Base {
 public:
  Counts counts;

 protected:
  void OnFrame() override {
    const long news = newCount, mallocs = mallocCount;
    counting = true;
    try {
      Base::OnFrame();
    } catch (...) {
      counting = false;
      throw;
    }
    counting = false;
    counts.news += newCount - news;
    counts.mallocs += mallocCount - mallocs;
  }
};

TEST(GamepadAllocations, NothingPerFrameOrPerEventWithFourBusyGamepads) {
  engine::World world(engine::WorldOptions{.consoleLog = false});
  auto& holder = world.CreateObject("OrvanaSDK");
  auto& input = holder.Add<Measured<engine::GamepadInputManager>>();
  auto& manager = holder.Add<Measured<OrvJoypadManager>>();

  std::array<long, 29> perSource{};
  long events = 0;
  manager.RegisterJoypadCallback(
      [&](const OrvJoypadEvent& e) {
        ++events;
        ++perSource[static_cast<int>(e.source)];
      },
      "counter");

  std::vector<std::unique_ptr<engine::VirtualGamepad>> pads;
  for (int i = 0; i < 4; ++i) {
    pads.push_back(std::make_unique<engine::VirtualGamepad>());
    ASSERT_TRUE(pads.back()->attached()) << pads.back()->error();
  }

  auto change = [&](int frame) {
    for (int i = 0; i < 4; ++i) {
      auto& pad = *pads[i];
      const bool odd = (frame + i) % 2 == 1;
      pad.Set(GamepadButton::A, odd);
      pad.Set(GamepadButton::DpadNorth, !odd);
      pad.Set(GamepadButton::RightTrigger, odd);
      pad.SetAxis(GamepadAxis::LeftStickX, static_cast<float>(frame % 200) / 100.0f - 1.0f);
      pad.SetAxis(GamepadAxis::RightStickY, odd ? 0.75f : -0.75f);
    }
  };

  // Warm up: the attach, the first slots, SDL's event queue reaching its working size.
  for (int frame = 0; frame < 60; ++frame) {
    change(frame);
    world.Step(1.0f / 60);
  }
  ASSERT_EQ(manager.joypads().size(), 4u);
  ASSERT_EQ(input.deviceCount(), 4);
  input.counts = {};
  manager.counts = {};
  perSource = {};
  events = 0;

  constexpr int kFrames = 1000;
  for (int frame = 60; frame < 60 + kFrames; ++frame) {
    change(frame);
    world.Step(1.0f / 60);
  }

  // The input really changed every frame on every pad.
  EXPECT_EQ(perSource[int(OrvJoypadEventSource::ButtonADown)] + perSource[int(OrvJoypadEventSource::ButtonAUp)],
            4 * kFrames);
  EXPECT_EQ(perSource[int(OrvJoypadEventSource::LeftThumbstick)], 4 * kFrames);
  EXPECT_EQ(perSource[int(OrvJoypadEventSource::RightThumbstick)], 4 * kFrames);
  EXPECT_EQ(events, 4 * kFrames * 5);

  EXPECT_EQ(manager.counts.news, 0);
  EXPECT_EQ(input.counts.news, 0);
#if TIDE_COUNT_MALLOC
  EXPECT_EQ(manager.counts.mallocs, 0);
  // The package's frame includes SDL's event pump.
  EXPECT_EQ(input.counts.mallocs, 0);
#endif
  RecordProperty("managerNews", static_cast<int>(manager.counts.news));
  RecordProperty("packageNews", static_cast<int>(input.counts.news));
  RecordProperty("managerMallocs", static_cast<int>(manager.counts.mallocs));
  RecordProperty("packageMallocs", static_cast<int>(input.counts.mallocs));
}

TEST(GamepadAllocations, CountersSeeAllocations) {
  // Guards the measurement itself: a region that does allocate must read as such.
  const long news = newCount, mallocs = mallocCount;
  counting = true;
  int* volatile boxed = new int(7);  // volatile: the pair may not be optimised away
  void* raw = std::malloc(16);
  counting = false;
  EXPECT_EQ(newCount - news, 1);
#if TIDE_COUNT_MALLOC
  EXPECT_EQ(mallocCount - mallocs, 2);  // operator new itself goes through malloc
#else
  (void)mallocs;
#endif
  delete boxed;
  std::free(raw);
}

}  // namespace
}  // namespace tide
