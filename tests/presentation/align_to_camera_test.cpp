/*
 * Checks how AlignToCamera turns, moves and scales an object relative to a camera. Most tests
 * configure the component while its object is switched off, switch it on, and read the transform
 * and the component's fields straight afterwards, without running a frame. A distance or scale
 * factor of 0 means "not measured yet", so several tests check whether a value is measured,
 * applied or left at 0.
 */
#include "presentation/align_to_camera.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace tide {
namespace {

using engine::Vector3;

// Compares component by component, so angles must come in the same form: 350 and -10 degrees would
// not match.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

struct AlignTest : ::testing::Test {
  // Must stay the first member: the camera and sprite references below are initialised from it, in
  // declaration order.
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  framework::GameCamera& camera = world.CreateObject("Camera").Add<framework::GameCamera>();
  engine::SceneObject& sprite = world.CreateObject("Sprite");
  AlignTest() {
    camera.sceneObject().transform().localPosition = {0, 0, -10};
    camera.sceneObject().transform().localRotation = engine::Euler({20, 30, 0});
    sprite.transform().localPosition = {0, 0, -4};
    sprite.transform().localRotation = engine::Euler({10, 0, 5});
    sprite.transform().localScale = {2, 3, 1};
  }
  // As a scene would: the settings are in place when the component is created.
  AlignToCamera& Make(float distance, bool lockScale = false, engine::Vector2 scaleFactor = {0, 0}) {
    sprite.SwitchOn(false);
    auto& align = sprite.Add<AlignToCamera>();
    align.cameraToAlignTo = engine::Handle<framework::GameCamera>(camera);
    align.distanceToCamera = distance;
    align.lockScale = lockScale;
    align.scaleFactor = scaleFactor;
    // Switching on performs the alignment, so callers can check the result as soon as this
    // returns.
    sprite.SwitchOn(true);
    return align;
  }
};

TEST_F(AlignTest, YAxisOnlyTakesTheCamerasYAngleAndKeepsItsOwnXAndZ) {
  Make(0);
  ExpectNear(sprite.transform().eulerDegrees(), {10, 30, 5});
}

// Does not use Make, because alignType too must be set before the sprite is switched on.
TEST_F(AlignTest, FullRotationCopiesTheCamera) {
  sprite.SwitchOn(false);
  auto& align = sprite.Add<AlignToCamera>();
  align.cameraToAlignTo = engine::Handle<framework::GameCamera>(camera);
  align.alignType = AlignToCamera::AlignType::CopyFullRotation;
  sprite.SwitchOn(true);
  ExpectNear(sprite.transform().eulerDegrees(), {20, 30, 0});
}

TEST_F(AlignTest, TheDistanceCases) {
  struct Case {
    const char* what;
    Vector3 start;
    float distance;
    Vector3 position;
    // The value left in the field, not the real gap: the negative case ends at 0 with the object
    // still 6 away.
    float distanceAfter;
  };
  // In the fourth case the offset from the camera is (3, 0, 4), length 5. Stretching it to 10
  // gives (6, 0, 8), hence the position (6, 0, -2).
  const Case cases[] = {
      {"unmeasured: measures and moves nothing", {0, 0, -4}, 0, {0, 0, -4}, 6},
      {"unmeasured at the camera: stays unmeasured", {0, 0, -10}, 0, {0, 0, -10}, 0},
      {"negative: reset to 0", {0, 0, -4}, -3, {0, 0, -4}, 0},
      {"kept along the line to the camera", {3, 0, -6}, 10, {6, 0, -2}, 10},
      {"already there", {0, 8, -10}, 8, {0, 8, -10}, 8},
  };
  for (const Case& k : cases) {
    engine::World fresh{engine::WorldOptions{.consoleLog = false}};
    auto& cam = fresh.CreateObject("Camera").Add<framework::GameCamera>();
    cam.sceneObject().transform().localPosition = {0, 0, -10};
    auto& object = fresh.CreateObject("Sprite");
    object.SwitchOn(false);
    object.transform().localPosition = k.start;
    auto& align = object.Add<AlignToCamera>();
    align.cameraToAlignTo = engine::Handle<framework::GameCamera>(cam);
    align.distanceToCamera = k.distance;
    object.SwitchOn(true);
    SCOPED_TRACE(k.what);
    ExpectNear(object.transform().position(), k.position);
    EXPECT_NEAR(align.distanceToCamera, k.distanceAfter, 1e-5);
  }
}

// With no offset there is no line to keep to, so the camera's forward direction serves instead.
// The fixture's camera is rotated, so a plain step along z would fail.
TEST_F(AlignTest, AtTheCamerasPositionItIsPlacedAlongTheCamerasForwardDirection) {
  sprite.transform().localPosition = {0, 0, -10};
  Make(5);
  const auto& cam = camera.sceneObject().transform();
  ExpectNear(sprite.transform().position(), cam.position() + cam.forward() * 5.0f);
}

// The factor is scale divided by distance: 2 / 6 and 3 / 6. Multiplying back restores x and y,
// while z becomes 0.
TEST_F(AlignTest, AnUnmeasuredScaleFactorIsMeasuredSoOnlyZChangesTheFirstTime) {
  auto& align = Make(6, true);
  EXPECT_NEAR(align.scaleFactor.x, 2.0f / 6, 1e-6);
  EXPECT_NEAR(align.scaleFactor.y, 0.5f, 1e-6);
  ExpectNear(sprite.transform().localScale, {2, 3, 0});
}

TEST_F(AlignTest, AMeasuredScaleFactorSetsTheScaleForTheDistance) {
  auto& align = Make(4, true, {0.5f, 0.25f});
  EXPECT_EQ(align.scaleFactor, engine::Vector2(0.5f, 0.25f));
  // Factor times distance: 0.5 * 4 = 2 and 0.25 * 4 = 1.
  ExpectNear(sprite.transform().localScale, {2, 1, 0});
  ExpectNear(sprite.transform().position(), {0, 0, -6});
}

TEST_F(AlignTest, AScaleFactorIsNotMeasuredAgainstAnUnmeasuredDistance) {
  auto& align = Make(0, true);  // measures the distance, 6, and leaves the scale alone
  EXPECT_FLOAT_EQ(align.distanceToCamera, 6);
  align.distanceToCamera = 0;
  align.CalculateScale();
  // At distance 0 there is nothing to divide by, so the factor stays unmeasured until the distance
  // of 3 below.
  EXPECT_EQ(align.scaleFactor, engine::Vector2(0, 0));
  align.distanceToCamera = 3;
  align.CalculateScale();
  EXPECT_EQ(align.scaleFactor, engine::Vector2(2.0f / 3, 1));
}

TEST_F(AlignTest, WithoutLockScaleTheScaleFactorIsReset) {
  auto& align = Make(6, false, {0.5f, 0.25f});
  EXPECT_EQ(align.scaleFactor, engine::Vector2(0, 0));
  ExpectNear(sprite.transform().localScale, {2, 3, 1});
}

TEST_F(AlignTest, WithoutACameraNothingHappens) {
  auto& align = sprite.Add<AlignToCamera>();
  // The sprite is 6 from the camera, so an alignment that did take place would move it to z = -7.
  align.distanceToCamera = 3;
  align.Align();
  world.Destroy(camera.sceneObject());
  align.cameraToAlignTo = engine::Handle<framework::GameCamera>(camera);
  align.Align();
  ExpectNear(sprite.transform().position(), {0, 0, -4});
  EXPECT_EQ(align.distanceToCamera, 3);
}

}  // namespace
}  // namespace tide
