// Proves that a steady frame allocates nothing, over the whole frame loop, and that a log line
// nobody will read allocates nothing either. Counts C++ allocations with a replaced operator
// new, only on the main thread and only while a region is measured.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/capture_log_sink.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_runner.h"
#include "framework/debug_log.h"
#include "framework/services/persistent_services.h"

namespace {
thread_local bool counting = false;
thread_local long newCount = 0;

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

namespace tide {
namespace {

template <class Body>
long AllocationsIn(Body&& body) {
  newCount = 0;
  counting = true;
  body();
  counting = false;
  return newCount;
}

class Busy : public engine::Component {
 public:
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
  void OnLateFrame() override { ++frames; }
  void OnPhysicsStep() override { ++frames; }
  void OnGui() override { ++frames; }
};
class Idle : public engine::Component {};

// A step that waits a frame at a time, for ever.
struct Waiting : framework::ActionStep {
  float Run() override {
    isRunning = true;
    return -1;
  }
};

TEST(FrameAllocations, ASteadyFrameAllocatesNothing) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  for (int i = 0; i < 200; ++i) {
    auto& o = world.CreateObject("o");
    o.Add<Busy>();
    o.Add<Idle>();
    o.CreateChild("c").Add<Idle>();
  }
  auto& list = world.CreateObject("List").Add<framework::ActionList>();
  list.AddStep<Waiting>();
  list.Interact();
  auto& routineOwner = world.CreateObject("Routine").Add<Idle>();
  routineOwner.StartRoutine([] { return true; });
  world.Run(5, 0.02f);  // first frames, list started, buffers grown
  EXPECT_EQ(AllocationsIn([&] { world.Run(10, 0.02f); }), 0);
  EXPECT_TRUE(list.IsRunning());
}

TEST(FrameAllocations, ALogLineNobodyReadsAllocatesNothing) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto sink = std::make_shared<engine::CaptureLogSink>();
  world.log().AddSink(sink);
  world.log().enabled(false);
  EXPECT_EQ(AllocationsIn([&] {
              framework::DebugLog::Warning(world, "a line long enough to need the heap for its prefixed text");
              world.log().Warning("a line long enough to need the heap, were it copied into an entry");
            }),
            0);
  world.log().enabled(true);
  world.log().RemoveSink(sink);
  EXPECT_EQ(AllocationsIn([&] {
              framework::DebugLog::Info(world, "a line long enough to need the heap for its prefixed text");
              world.log().Info("a line long enough to need the heap, were it copied into an entry");
            }),
            0);
  EXPECT_TRUE(sink->entries.empty());
}

}  // namespace
}  // namespace tide
