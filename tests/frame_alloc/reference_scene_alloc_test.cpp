// Proves that a steady frame of the reference scene (bench/reference_scene.h: idle and moving
// moveables, interpolation helpers, gamepads, visibility limiters, a dragged camera, lip syncs,
// a background shaking and an action list waiting) allocates nothing.

#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "framework/camera/background_display.h"
#include "reference_scene.h"

namespace tide {
namespace {

TEST(ReferenceSceneAllocations, ASteadyFrameAllocatesNothing) {
  bench::ReferenceScene scene(1);
  ASSERT_EQ(scene.input->dragState(), framework::PlayerInput::DragState::Camera);
  const float xBefore = scene.drag->xPos;
  const long news = test_support::AllocationsIn([&] {
                      for (int i = 0; i < 20; ++i) scene.Frame();
                    }).news;
  EXPECT_EQ(news, 0);
  EXPECT_NE(scene.drag->xPos, xBefore);
  EXPECT_GT(framework::BackgroundDisplay::Get(scene.world).shakeIntensity(), 0);
}

}  // namespace
}  // namespace tide
