/*
 * Checks how a main camera passes from one game camera to another, at once or blending over time.
 * The tests drive it first by direct calls and then through an action list's camera step,
 * advancing the world's clock by hand to look at a blend midway and after its end.
 */
#include "framework/camera/main_camera.h"

#include "framework/actions/camera_step.h"

#include "framework_fixture.h"

namespace tide::framework::testing {
namespace {

struct MainCameraTest : FrameworkTest {
  // These references point at components made in the base fixture's world, which is constructed
  // before them.
  MainCamera& main = world.CreateObject("Main").Add<MainCamera>();
  GameCamera& first = world.CreateObject("First").Add<GameCamera>();
  GameCamera& second = world.CreateObject("Second").Add<GameCamera>();
};

TEST_F(MainCameraTest, ASmoothChangeKeepsTheCameraBeingLeftUntilItsTimeIsUp) {
  main.SetGameCamera(&first);
  EXPECT_FALSE(main.isSmoothChanging());
  main.SetGameCamera(&second, 0.5f);
  // The new camera is active from the start of the blend; the old one is kept only as the
  // transition camera.
  EXPECT_EQ(main.activeCamera(), &second);
  EXPECT_EQ(main.transitionCamera(), &first);
  Step(1, 0.25f);
  // 0.25 s of a 0.5 s change gives 0.5.
  EXPECT_FLOAT_EQ(main.transitionProgress(), 0.5f);
  EXPECT_TRUE(main.isSmoothChanging());
  Step(1, 0.25f);
  EXPECT_FALSE(main.isSmoothChanging());
  EXPECT_EQ(main.transitionCamera(), nullptr);
}

TEST_F(MainCameraTest, AnInstantChangeOrAChangeToTheSameCameraIsNotSmooth) {
  main.SetGameCamera(&first);
  // The camera is already active, so the 1 s asked for starts no blend.
  main.SetGameCamera(&first, 1.0f);
  EXPECT_FALSE(main.isSmoothChanging());
  main.SetGameCamera(&second, 0);
  EXPECT_EQ(main.transitionCamera(), nullptr);
}

// A list's camera step makes its camera the main camera's, at once or blending; without a main
// camera labelled as such, or without a camera, it changes nothing.
TEST_F(MainCameraTest, ACameraStepSwitchesTheActiveCamera) {
  struct Case {
    const char* what;
    bool labelled;
    bool withCamera;
    float time;
    GameCamera* active;
    bool smooth;
  };
  const Case cases[] = {
      {"at once", true, true, 0, &second, false},
      {"blending", true, true, 0.5f, &second, true},
      {"no main camera labelled", false, true, 0, &first, false},
      {"no camera given", true, false, 0, &first, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    main.sceneObject().label(c.labelled ? kMainCameraLabel : "");
    // Given no time, this also ends the blend the "blending" case leaves running, which would
    // otherwise show as smooth in the next case.
    main.SetGameCamera(&first);
    Step();
    auto& list = world.CreateObject("Switch").Add<ActionList>();
    auto& step = list.AddStep<CameraStep>();
    if (c.withCamera) step.camera = engine::Handle<GameCamera>(second);
    step.transitionTime = c.time;
    list.Interact();
    // 0.1 s is short of the 0.5 s blend, so that case is still changing when checked.
    Step(1, 0.1f);
    EXPECT_EQ(main.activeCamera(), c.active);
    EXPECT_EQ(main.isSmoothChanging(), c.smooth);
  }
}

}  // namespace
}  // namespace tide::framework::testing
