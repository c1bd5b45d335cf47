/*
 * Checks that a copy made from a template takes its name, place and components from it, and that a
 * timed destruction removes it once enough stepped time has passed.
 */
#include "engine/template.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace tide::engine {
namespace {

class Marker : public Component {};

TEST(Templates, ACopyIsNamedPlacedAndFittedOutAndGoesWhenItsTimeIsUp) {
  World world{WorldOptions{.consoleLog = false}};
  Template ring;
  ring.name("RingTemplate");
  ring.objectName = "Ring";
  ring.build = [](SceneObject& copy) { copy.Add<Marker>(); };
  SceneObject& copy = MakeCopy(world, ring, {1, 2, 3}, Euler({0, 90, 0}));
  EXPECT_EQ(copy.name(), "Ring");
  EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
  EXPECT_NE(copy.Find<Marker>(), nullptr);
  Handle<SceneObject> alive(copy);

  // The steps 0.5 and 0.25 add up to exactly 0.75, so the second one lands on the deadline itself
  // and must already end the copy.
  DestroyAfter(copy, 0.75f);
  world.Step(0.5f);
  EXPECT_TRUE(alive);
  world.Step(0.25f);
  EXPECT_FALSE(alive);

  Template unnamed;
  unnamed.name("Spark");
  Handle<SceneObject> spark(MakeCopy(world, unnamed, {0, 0, 0}));
  EXPECT_EQ(spark->name(), "Spark");
  DestroyAfter(*spark, 0);  // no time at all: at the end of this frame
  EXPECT_TRUE(spark);
  world.Step(0.1f);
  EXPECT_FALSE(spark);
}

}  // namespace
}  // namespace tide::engine
