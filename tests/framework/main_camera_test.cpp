/*
 * Checks how the main camera changes between game cameras: a change given a time keeps the camera
 * being left until frames have used that time up, while a zero time or the already active camera
 * starts no transition.
 */
#include "framework/camera/main_camera.h"

#include "framework_fixture.h"

namespace tide::framework::testing {
namespace {

struct MainCameraTest : FrameworkTest {
  MainCamera& main = world.CreateObject("Main").Add<MainCamera>();
  GameCamera& first = world.CreateObject("First").Add<GameCamera>();
  GameCamera& second = world.CreateObject("Second").Add<GameCamera>();
};

TEST_F(MainCameraTest, ASmoothChangeKeepsTheCameraBeingLeftUntilItsTimeIsUp) {
  main.SetGameCamera(&first);
  EXPECT_FALSE(main.isSmoothChanging());
  main.SetGameCamera(&second, 0.5f);
  EXPECT_EQ(main.activeCamera(), &second);
  EXPECT_EQ(main.transitionCamera(), &first);
  // One 0.25 s frame of the 0.5 s change gives 0.25 / 0.5 = 0.5; the second uses up the rest and
  // clears the transition camera.
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(main.transitionProgress(), 0.5f);
  EXPECT_TRUE(main.isSmoothChanging());
  Step(1, 0.25f);
  EXPECT_FALSE(main.isSmoothChanging());
  EXPECT_EQ(main.transitionCamera(), nullptr);
}

TEST_F(MainCameraTest, AnInstantChangeOrAChangeToTheSameCameraIsNotSmooth) {
  main.SetGameCamera(&first);
  main.SetGameCamera(&first, 1.0f);
  EXPECT_FALSE(main.isSmoothChanging());
  main.SetGameCamera(&second, 0);
  EXPECT_EQ(main.transitionCamera(), nullptr);
}

}  // namespace
}  // namespace tide::framework::testing
