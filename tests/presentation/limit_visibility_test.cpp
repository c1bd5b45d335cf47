/*
 * Checks when an object's sprite is shown or hidden according to which game camera the main camera
 * is using. Each test points the main camera at the near or far camera, attaches the component
 * with a list through Make, steps the world and reads the renderers' enabled flags. The flags are
 * shared with other code, so several tests set one by hand to find out whether the component is
 * still writing it.
 */
#include "presentation/limit_visibility.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"
#include "framework/services/persistent_services.h"

namespace tide {
namespace {

// The main camera is made in a lambda so that its object carries the main camera label before the
// component is added. Sign holds the driven sprite and has a child with a renderer of its own.
struct LimitVisibilityTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  framework::MainCamera& main = [this]() -> framework::MainCamera& {
    auto& object = world.CreateObject("MainCamera");
    object.label(framework::kMainCameraLabel);
    return object.Add<framework::MainCamera>();
  }();
  framework::GameCamera& near = world.CreateObject("Near").Add<framework::GameCamera>();
  framework::GameCamera& far = world.CreateObject("Far").Add<framework::GameCamera>();
  engine::SceneObject& sign = world.CreateObject("Sign");
  engine::SpriteRenderer& sprite = sign.Add<engine::SpriteRenderer>();
  engine::SpriteRenderer& child = sign.CreateChild("Glow").Add<engine::SpriteRenderer>();

  // The camera list is an optional that already holds an empty list on a new component, so it can
  // be filled without being created. Settings are written before the first step, in which the
  // component first acts.
  LimitVisibility& Make(std::vector<framework::GameCamera*> cameras, bool children = false) {
    auto& limit = sign.Add<LimitVisibility>();
    for (auto* c : cameras) limit.limitToCameras->push_back(c);
    limit.affectChildren = children;
    return limit;
  }
};

TEST_F(LimitVisibilityTest, ShowsOnlyForListedCameras) {
  main.SetGameCamera(&far);
  auto& limit = Make({&near}, true);
  world.Step(0.1f);
  EXPECT_FALSE(sprite.enabled());
  EXPECT_FALSE(child.enabled());
  main.SetGameCamera(&near);
  world.Step(0.1f);
  EXPECT_TRUE(sprite.enabled());
  EXPECT_TRUE(child.enabled());
  EXPECT_TRUE(limit.isVisible);
}

TEST_F(LimitVisibilityTest, ChildrenAreLeftAloneUnlessAsked) {
  main.SetGameCamera(&far);
  Make({&near});
  world.Step(0.1f);
  EXPECT_FALSE(sprite.enabled());
  EXPECT_TRUE(child.enabled());
}

// During a smooth change the camera being left still counts as in use. The change lasts 1 s: after
// one step of 0.1 s it is under way, and twelve more bring it to 1.3 s, when only the far camera
// counts.
TEST_F(LimitVisibilityTest, StaysVisibleWhileASmoothChangeLeavesAListedCamera) {
  main.SetGameCamera(&near);
  Make({&near});
  world.Step(0.1f);
  main.SetGameCamera(&far, 1.0f);
  world.Step(0.1f);
  EXPECT_TRUE(sprite.enabled());
  world.Run(12, 0.1f);
  EXPECT_FALSE(main.isSmoothChanging());
  EXPECT_FALSE(sprite.enabled());
}

// With no cameras listed the component does nothing at all, so even the lock, which hides the
// sprite in the other tests, has no effect.
TEST_F(LimitVisibilityTest, EmptyListNeverChangesVisibilityAndIgnoresTheLock) {
  main.SetGameCamera(&far);
  auto& limit = Make({});
  limit.isLockedOff = true;
  world.Run(3, 0.1f);
  EXPECT_TRUE(sprite.enabled());
}

// The lock acts once, on the frame that finds the sprite visible, and then stops writing, so a
// renderer turned on elsewhere stays on. Once unlocked, the camera decides again; the far one is
// selected so that a hidden sprite proves it.
TEST_F(LimitVisibilityTest, LockedOffHidesOnceThenLeavesRenderersAlone) {
  main.SetGameCamera(&near);
  auto& limit = Make({&near});
  world.Step(0.1f);
  limit.isLockedOff = true;
  world.Step(0.1f);
  EXPECT_FALSE(sprite.enabled());
  sprite.enabled(true);  // other code turns it back on
  world.Run(3, 0.1f);
  EXPECT_TRUE(sprite.enabled());
  limit.isLockedOff = false;
  main.SetGameCamera(&far);
  world.Step(0.1f);
  EXPECT_FALSE(sprite.enabled());
}

TEST_F(LimitVisibilityTest, LockedOffAtTheStartIsHiddenFromTheFirstFrame) {
  main.SetGameCamera(&near);
  auto& limit = Make({&near});
  limit.isLockedOff = true;
  world.Step(0.1f);
  EXPECT_FALSE(sprite.enabled());
  EXPECT_FALSE(limit.isVisible);
}

// An unset list plus a single camera stands for the older form. The first step moves that camera
// into a new list and clears the single setting, after which the list works as usual.
TEST_F(LimitVisibilityTest, OlderSingleCameraSettingBecomesAList) {
  main.SetGameCamera(&near);
  auto& limit = sign.Add<LimitVisibility>();
  limit.limitToCameras.reset();
  limit.limitToCamera = &near;
  world.Step(0.1f);
  ASSERT_TRUE(limit.limitToCameras);
  EXPECT_EQ(limit.limitToCameras->size(), 1u);
  EXPECT_FALSE(limit.limitToCamera);
  EXPECT_TRUE(sprite.enabled());
  main.SetGameCamera(&far);
  world.Step(0.1f);
  EXPECT_FALSE(sprite.enabled());
  // Upgrading again does not list the camera twice.
  limit.limitToCamera = &near;
  limit.Upgrade();
  EXPECT_EQ(limit.limitToCameras->size(), 1u);
}

TEST_F(LimitVisibilityTest, NoMainCameraDoesNothing) {
  // Stepped once before Make, so the component never sees a main camera. The fixture's main
  // reference must not be used after this.
  world.Destroy(main.sceneObject());
  world.Step(0.1f);
  Make({&near});
  world.Run(2, 0.1f);
  EXPECT_TRUE(sprite.enabled());
}

// The far camera stays selected throughout, so a renderer that the component drives is hidden, and
// one still enabled after a step is not being driven.
TEST_F(LimitVisibilityTest, DrivesTheObjectsFirstRendererAsRenderersComeAndGo) {
  main.SetGameCamera(&far);
  Make({&near});
  world.Step(0.1f);
  EXPECT_FALSE(sprite.enabled());
  // A renderer that joins later is not the first: left alone while the first lives.
  auto& later = sign.Add<engine::SpriteRenderer>();
  world.Step(0.1f);
  EXPECT_TRUE(later.enabled());
  // Once the first goes, the next one is the object's renderer.
  world.Destroy(sprite);
  world.Step(0.1f);
  EXPECT_FALSE(later.enabled());

  // An object with no renderer at first takes one added afterwards.
  auto& bare = world.CreateObject("Bare");
  bare.Add<LimitVisibility>().limitToCameras->push_back(&near);
  world.Step(0.1f);
  auto& added = bare.Add<engine::SpriteRenderer>();
  world.Step(0.1f);
  EXPECT_FALSE(added.enabled());
}

// The camera is one that hides the sprite, so turning the sprite on by hand is undone within a
// frame if the component runs. It staying on shows the component is idle; it going off after
// resume shows the work starts again.
TEST_F(LimitVisibilityTest, UpdatesOnlyWhileLive) {
  main.SetGameCamera(&far);
  auto& limit = Make({&near});
  world.Step(0.1f);
  EXPECT_FALSE(sprite.enabled());
  struct Case {
    const char* what;
    std::function<void()> stop, resume;
  };
  const std::vector<Case> cases = {
      {"switched off", [&] { limit.enabled(false); }, [&] { limit.enabled(true); }},
      {"its object switched off", [&] { sign.SwitchOn(false); }, [&] { sign.SwitchOn(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.stop();
    sprite.enabled(true);
    world.Run(2, 0.1f);
    EXPECT_TRUE(sprite.enabled());
    c.resume();
    world.Step(0.1f);
    EXPECT_FALSE(sprite.enabled());
  }
  world.Destroy(limit);
  world.Step(0.1f);
  sprite.enabled(true);
  world.Run(2, 0.1f);
  EXPECT_TRUE(sprite.enabled());
}

}  // namespace
}  // namespace tide
