#include "framework/services/persistent_services.h"

#include "framework/scenes/scene_changer.h"
#include "framework_fixture.h"

namespace tide::framework::testing {
namespace {

// A service destroyed on its own used to leave a dangling pointer behind.
TEST_F(FrameworkTest, AServiceDestroyedAloneIsMadeAgainOnItsNextUse) {
  SceneChanger& first = services().sceneChanger();
  world.Destroy(first);
  Step();
  SceneChanger& again = services().sceneChanger();
  EXPECT_FALSE(again.isLoading());
  EXPECT_FALSE(again.destroyPending());
  EXPECT_EQ(&again, services().sceneChanger().sceneObject().Find<SceneChanger>());
}

}  // namespace
}  // namespace tide::framework::testing
