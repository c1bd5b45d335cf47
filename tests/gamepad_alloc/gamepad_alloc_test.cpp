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

#include "allocation_counter.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/world.h"
#include "publisher/gamepad/orv_joypad_manager.h"

namespace tide {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;

using Counts = test_support::AllocationCounts;

// Counts what one component's frame allocates, on top of what it does anyway.
template <class Base>
class Measured : public Base {
 public:
  Counts counts;

 protected:
  void OnFrame() override {
    const Counts frame = test_support::AllocationsIn([this] { Base::OnFrame(); });
    counts.news += frame.news;
    counts.mallocs += frame.mallocs;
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
  if (test_support::CountsMalloc()) {
    EXPECT_EQ(manager.counts.mallocs, 0);
    // The package's frame includes SDL's event pump.
    EXPECT_EQ(input.counts.mallocs, 0);
  }
  RecordProperty("managerNews", static_cast<int>(manager.counts.news));
  RecordProperty("packageNews", static_cast<int>(input.counts.news));
  RecordProperty("managerMallocs", static_cast<int>(manager.counts.mallocs));
  RecordProperty("packageMallocs", static_cast<int>(input.counts.mallocs));
}

TEST(GamepadAllocations, CountersSeeAllocations) {
  // Guards the measurement itself: a region that does allocate must read as such.
  // volatile: neither pair may be optimised away (clang drops a malloc whose block is only freed)
  int* volatile boxed = nullptr;
  void* volatile raw = nullptr;
  const Counts counts = test_support::AllocationsIn([&] {
    boxed = new int(7);
    raw = std::malloc(16);
  });
  EXPECT_EQ(counts.news, 1);
  if (test_support::CountsMalloc()) {
    EXPECT_EQ(counts.mallocs, 2);  // operator new itself goes through malloc
  }
  delete boxed;
  std::free(raw);
}

}  // namespace
}  // namespace tide
