// Object paths: how content, the timeline, inspection and the overlay name an object.

#include "engine/object_path.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/scene_registry.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

struct ObjectPathTest : ::testing::Test {
  World world{WorldOptions{.consoleLog = false}};
};

TEST_F(ObjectPathTest, APathLeadsThroughTheFirstObjectOfEachName) {
  world.sceneRegistry().Register("Harbour", 1, [](Scene& scene) {
    auto& quay = scene.CreateObject("Quay");
    quay.CreateChild("Crate");
    quay.CreateChild("Rope").CreateChild("Knot");
    scene.CreateObject("Quay").CreateChild("Boat");  // behind the first quay: not reachable by path
    scene.CreateObject("Lamp").label("first");
    scene.CreateObject("Lamp").label("second");
  });
  Scene& scene = *world.OpenScene("Harbour");
  world.Destroy(*FindByPath(scene, "Lamp"));  // pending until the frame ends: no longer found

  struct Case {
    const char* path;
    const char* found;  // its path, or nullptr for none
    const char* label = "";
  };
  const Case cases[] = {
      {"Quay", "Quay"},
      {"Quay/Crate", "Quay/Crate"},
      {"Quay/Rope/Knot", "Quay/Rope/Knot"},
      {"Quay/Boat", nullptr},
      {"Lamp", "Lamp", "second"},
      {"Quay/", nullptr},
      {"/Crate", nullptr},
      {"Crate", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SceneObject* object = FindByPath(scene, c.path);
    if (!c.found) {
      EXPECT_EQ(object, nullptr);
      continue;
    }
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ObjectPath(*object), c.found);
    EXPECT_EQ(object->label(), c.label);
  }
}

// The active scene first, then the others, then what is kept across loads.
TEST_F(ObjectPathTest, InTheOpenScenesTheActiveOneIsAskedFirst) {
  world.sceneRegistry().Register("Cellar", 2, [](Scene& scene) {
    scene.CreateObject("Door").label("cellar");
    scene.CreateObject("Stairs");
  });
  world.sceneRegistry().Register("Lighthouse", 4, [](Scene& scene) { scene.CreateObject("Door").label("lighthouse"); });
  world.persistentScene().CreateObject("Stairs").label("kept");
  world.persistentScene().CreateObject("Holder");
  Scene& cellar = *world.OpenScene("Cellar");
  Scene& lighthouse = *world.OpenScene("Lighthouse", SceneOpenMode::Beside);

  ASSERT_TRUE(world.MakeActiveScene(cellar));
  EXPECT_EQ(FindInOpenScenes(world, "Door")->label(), "cellar");
  ASSERT_TRUE(world.MakeActiveScene(lighthouse));
  EXPECT_EQ(FindInOpenScenes(world, "Door")->label(), "lighthouse");
  EXPECT_EQ(FindInOpenScenes(world, "Stairs")->label(), "");  // the cellar's, before the kept one
  EXPECT_EQ(FindInOpenScenes(world, "Holder")->name(), "Holder");
  EXPECT_EQ(FindInOpenScenes(world, "Nothing"), nullptr);
  EXPECT_EQ(FindInOpenScenes(world, ""), nullptr);
}

}  // namespace
}  // namespace tide::engine
