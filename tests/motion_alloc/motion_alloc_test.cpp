// Proves that the per-frame work of moveable objects, idle or in every kind of transition, and
// of the interpolation helpers allocates nothing. Counts C++ allocations with a replaced
// operator new, only on the main thread and only while a region is measured.

#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/animation/animation_curve.h"
#include "engine/messages.h"
#include "engine/scene.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/characters/character.h"
#include "framework/save/save_system.h"
#include "framework/scenes/marker.h"
#include "framework/services/persistent_services.h"
#include "motion/lerp_utils.h"
#include "motion/moveable.h"
#include "motion/remember_moveable.h"

namespace tide {
namespace {

using engine::Vector3;
using framework::MoveMethod;
using framework::TransformType;

template <class Body>
long AllocationsIn(Body&& body) {
  return test_support::AllocationsIn(body).news;
}

struct MotionAllocations : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
};

TEST_F(MotionAllocations, IdleMoveablesAllocateNothing) {
  for (int i = 0; i < 1000; ++i) world.CreateObject("Idle").Add<Moveable>();
  world.Run(3, 0.02f);
  EXPECT_EQ(AllocationsIn([&] { world.Run(10, 0.02f); }), 0);
}

// Making a moveable, its object and its first frame allocate nothing once the world has held
// as many before: a scene of many moveables is as cheap to build as its objects.
TEST_F(MotionAllocations, MakingMoveablesWhereOthersWereAllocatesNothing) {
  const auto make = [&] {
    for (int i = 0; i < 200; ++i) world.CreateObject("Crate").Add<Moveable>();
    world.Step(0.02f);
  };
  make();
  const auto drop = [&] {
    for (const auto& root : world.activeScene()->roots()) world.Destroy(*root);
    world.Step(0.02f);
  };
  drop();
  EXPECT_EQ(AllocationsIn(make), 0);
  ASSERT_EQ(world.activeScene()->roots().size(), 200u);
  EXPECT_EQ(engine::Deliver(*world.activeScene()->roots().back(), "Kill"), 1);
}

TEST_F(MotionAllocations, MovingMoveablesAllocateNothing) {
  const engine::AnimationCurve curve{{0, 0}, {0.5f, 1.5f}, {1, 1}};
  auto& markerObject = world.CreateObject("Marker");
  markerObject.transform().position(Vector3(3, 4, 5));
  markerObject.transform().eulerDegrees(Vector3(0, 90, 0));
  auto& marker = markerObject.Add<framework::Marker>();
  auto& parent = world.CreateObject("Boat");
  const MoveMethod methods[] = {MoveMethod::Linear, MoveMethod::Smooth,  MoveMethod::Curved,
                                MoveMethod::EaseIn, MoveMethod::EaseOut, MoveMethod::CustomCurve};
  for (int i = 0; i < 100; ++i) {
    engine::SceneObject& object = i % 2 ? parent.CreateChild("Crate") : world.CreateObject("Crate");
    if (i % 5 == 0) object.Add<framework::Character>();
    auto& moveable = object.Add<Moveable>();
    const MoveMethod method = methods[i % 6];
    const bool world_space = i % 3 == 0;
    if (i % 7 == 0) {
      moveable.Move(marker, method, world_space, 10, &curve);
      continue;
    }
    moveable.Move(Vector3(10, 1, 2), method, world_space, 10, TransformType::Translate, false, &curve, false);
    moveable.Move(Vector3(0, 90, 30), method, world_space, 10, TransformType::Rotate, i % 2 == 0, &curve, false);
    moveable.Move(Vector3(2, 2, 2), method, false, 10, TransformType::Scale, false, &curve, false);
  }
  world.Run(3, 0.02f);
  EXPECT_EQ(AllocationsIn([&] { world.Run(20, 0.02f); }), 0);
  // Ending snaps every channel, turning the characters at once: that frame allocates nothing
  // either.
  EXPECT_EQ(AllocationsIn([&] { world.Run(1, 10.0f); }), 0);
  EXPECT_FALSE(parent.children().front()->Find<Moveable>()->IsMoving(TransformType::Translate));
}

TEST_F(MotionAllocations, LerpHelpersAllocateNothing) {
  LerpUtils::FloatLerp floatLerp(world.time());
  LerpUtils::FloatLerp linearLerp(world.time(), true);
  LerpUtils::Vector2Lerp vector2Lerp(world.time());
  LerpUtils::Vector3Lerp vector3Lerp(world.time());
  LerpUtils::QuaternionLerp quaternionLerp(world.time());
  float f = 0, g = 0;
  engine::Vector2 v2(0);
  Vector3 v3(0);
  engine::Quaternion q = engine::QuaternionIdentity();
  const engine::Quaternion turned = engine::Euler(Vector3(0, 90, 0));
  world.Run(1, 0.02f);
  EXPECT_EQ(AllocationsIn([&] {
              for (int i = 0; i < 200; ++i) {
                f = floatLerp.Update(f, 10, 2);
                g = linearLerp.Update(g, 10, 2);
                v2 = vector2Lerp.Update(v2, engine::Vector2(1, 2), 2);
                v3 = vector3Lerp.Update(v3, Vector3(1, 2, 3), 2);
                q = quaternionLerp.Update(q, turned, 2);
              }
              f = floatLerp.End(f, 10);
              v3 = vector3Lerp.End(v3, Vector3(1, 2, 3));
              q = quaternionLerp.End(q, turned);
            }),
            0);
  EXPECT_FLOAT_EQ(f, 10);
}

// A scene's records are kept in one text, so a save or load of 1,000 records costs a handful of
// allocations, not one or two a record; the first load of a process, which also sizes the lists
// kept between loads (the moving objects to stop, the recorders), no more than a few more.
TEST_F(MotionAllocations, SavingAndLoadingAThousandRecordsAllocatesLittle) {
  world.sceneRegistry().Register("Quay", 1, [](engine::Scene& scene) {
    for (int i = 0; i < 1000; ++i) {
      auto& crate = scene.CreateObject("Crate");
      crate.Add<Moveable>();
      crate.Add<RememberMoveable>().constantID = i + 1;
      crate.transform().position(Vector3(static_cast<float>(i) * 0.25f, 1.5f, -2.0f));
    }
  });
  world.OpenScene("Quay");
  framework::SaveSystem& saves = framework::PersistentServices::Get(world).saveSystem();
  std::string text;
  EXPECT_LT(AllocationsIn([&] { text = saves.WriteSavedGame(); }), 50) << "the first save";
  EXPECT_LT(AllocationsIn([&] { text = saves.WriteSavedGame(); }), 50) << "a later save";

  ASSERT_EQ(world.activeScene()->roots().size(), 1000u);
  engine::SceneObject& last = *world.activeScene()->roots().back();
  bool loaded = false;
  EXPECT_LT(AllocationsIn([&] { loaded = saves.ReadSavedGame(text, 1); }), 50) << "the first load";
  ASSERT_TRUE(loaded);
  last.transform().position(Vector3(0, 0, 0));
  loaded = false;
  EXPECT_LT(AllocationsIn([&] { loaded = saves.ReadSavedGame(text, 1); }), 50);
  EXPECT_TRUE(loaded);
  EXPECT_FLOAT_EQ(last.transform().position().x, 999 * 0.25f);
}

}  // namespace
}  // namespace tide

namespace tide {
namespace {

// A load reads into the lists of the loads before it: once a saved game of this size has been
// read twice, reading it again takes no memory afresh beyond a couple of small lists.
TEST_F(MotionAllocations, ALaterLoadReadsIntoTheRoomOfTheLastOnes) {
  world.sceneRegistry().Register("Quay", 1, [](engine::Scene& scene) {
    for (int i = 0; i < 1000; ++i) {
      auto& crate = scene.CreateObject("Crate");
      crate.Add<Moveable>();
      crate.Add<RememberMoveable>().constantID = i + 1;
    }
  });
  world.OpenScene("Quay");
  framework::SaveSystem& saves = framework::PersistentServices::Get(world).saveSystem();
  const std::string text = saves.WriteSavedGame();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(saves.ReadSavedGame(text, 1));
  EXPECT_LE(AllocationsIn([&] { EXPECT_TRUE(saves.ReadSavedGame(text, 1)); }), 3);
}

}  // namespace
}  // namespace tide
