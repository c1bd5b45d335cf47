#include "engine/placements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

auto Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

class PlacementsTest : public ::testing::Test {
 protected:
  World world{WorldOptions{.consoleLog = false}};

  // A placement of its own for the i-th object: no two alike, none at rest.
  static void Place(SceneObject& o, int i) {
    const float f = static_cast<float>(i);
    o.transform().localPosition = Vector3(f, -f, 0.5f * f);
    o.transform().localRotation = Euler(Vector3(0, static_cast<float>(i % 360), 0));
    o.transform().localScale = Vector3(1 + f, 2 + f, 3 + f);
  }
  static void ExpectPlaced(const SceneObject& o, int i) {
    const float f = static_cast<float>(i);
    EXPECT_EQ(o.transform().localPosition, Vector3(f, -f, 0.5f * f)) << i;
    EXPECT_EQ(o.transform().localRotation, Euler(Vector3(0, static_cast<float>(i % 360), 0))) << i;
    EXPECT_EQ(o.transform().localScale, Vector3(1 + f, 2 + f, 3 + f)) << i;
  }
};

// What the store is for: a pass that moves objects made in a row writes memory in order, and
// not into the objects.
TEST_F(PlacementsTest, PositionsOfObjectsMadeInARowLieSideBySideApartFromThem) {
  std::vector<SceneObject*> made;
  for (int i = 0; i < 50; ++i) made.push_back(&world.CreateObject("o"));
  for (size_t i = 0; i < made.size(); ++i) {
    const auto position = Address(&made[i]->transform().localPosition);
    EXPECT_FALSE(position >= Address(made[i]) && position < Address(made[i]) + sizeof(SceneObject)) << i;
    if (i > 0) {
      EXPECT_EQ(position - Address(&made[i - 1]->transform().localPosition), sizeof(Vector3)) << i;
    }
  }
}

// A new object stands at the origin, unturned, at scale 1, also where a freed one stood.
TEST_F(PlacementsTest, ANewObjectStartsAtRestInAFreedObjectsPlaceToo) {
  std::vector<SceneObject*> old;
  for (int i = 0; i < 10; ++i) {
    old.push_back(&world.CreateObject("old"));
    Place(*old.back(), i + 1);
  }
  for (SceneObject* o : old) world.Destroy(*o);
  world.Step(0.02f);
  for (int i = 0; i < 10; ++i) {
    const Transform& t = world.CreateObject("new").transform();
    EXPECT_EQ(t.localPosition, Vector3(0)) << i;
    EXPECT_EQ(t.localRotation, QuaternionIdentity()) << i;
    EXPECT_EQ(t.localScale, Vector3(1)) << i;
  }
}

// Over several chunks, with objects freed and made between the others, each object keeps its
// own values and the store holds one placement per object.
TEST_F(PlacementsTest, EveryObjectKeepsItsOwnPlacementAcrossChunksAndReuse) {
  const size_t before = world.placements().inUse();
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 5000; ++i) {
    SceneObject& o = i % 7 == 0 && !objects.empty() ? objects.back()->CreateChild("child") : world.CreateObject("o");
    Place(o, i);
    objects.push_back(&o);
  }
  EXPECT_EQ(world.placements().inUse(), before + 5000);
  std::vector<int> kept;
  for (int i = 0; i < 5000; ++i) {
    if (i % 2 == 1 && i % 7 != 6)  // not the parent of a child made next
      world.Destroy(*objects[static_cast<size_t>(i)]);
    else
      kept.push_back(i);
  }
  world.Step(0.02f);
  EXPECT_EQ(world.placements().inUse(), before + kept.size());
  std::vector<SceneObject*> later;
  for (int i = 0; i < 3000; ++i) {
    later.push_back(&world.CreateObject("later"));
    Place(*later.back(), 10000 + i);
  }
  for (int i : kept) ExpectPlaced(*objects[static_cast<size_t>(i)], i);
  for (int i = 0; i < 3000; ++i) ExpectPlaced(*later[static_cast<size_t>(i)], 10000 + i);
  EXPECT_EQ(world.placements().inUse(), before + kept.size() + 3000);
}

}  // namespace
}  // namespace tide::engine
