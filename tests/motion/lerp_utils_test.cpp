/*
 * Checks the helpers that move a value toward a target a little on each Update. A test advances
 * the clock, calls Update with the current value, the target and a speed, and compares the result.
 * Progress p grows by time step * speed / 2, and the value is blended from the stored start, not
 * from the value passed in. A change of speed starts a new run.
 */
#include "motion/lerp_utils.h"

#include <gtest/gtest.h>

namespace tide {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

struct LerpTest : ::testing::Test {
  engine::Time time;
  void Frame(float step) { time.Advance(step); }
};

// The ease-out is t = 1 - (1 - p)^2, so p = 0.1 gives 1 - 0.81 = 0.19 of the way to 10.
TEST_F(LerpTest, EasedFloatFollowsTheQuadraticEaseOut) {
  LerpUtils::FloatLerp lerp(time);
  Frame(0.1f);
  float v = lerp.Update(0, 10, 2);
  EXPECT_NEAR(v, 1.9f, 1e-5f);  // p = 0.1, t = 0.19 (0.19000006 in single precision)
  EXPECT_TRUE(lerp.isRunning);
  Frame(0.1f);
  v = lerp.Update(v, 10, 2);
  EXPECT_NEAR(v, 3.6f, 1e-5f);  // p = 0.2, t = 0.36
  EXPECT_FLOAT_EQ(lerp.startValue, 0);
}

TEST_F(LerpTest, OneLongStepEndsTheRunExactlyOnTarget) {
  LerpUtils::FloatLerp lerp(time);
  Frame(1.0f);
  EXPECT_EQ(lerp.Update(0, 10, 2), 10.0f);
  EXPECT_FALSE(lerp.isRunning);
  EXPECT_EQ(lerp.percentageComplete, 1.0f);
}

TEST_F(LerpTest, LinearFloatMovesInAStraightLine) {
  LerpUtils::FloatLerp lerp(time, true);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(lerp.Update(0, 10, 2), 2.5f);
}

TEST_F(LerpTest, ChangingOnlyTheSpeedRestartsFromTheValuePassedIn) {
  LerpUtils::FloatLerp lerp(time, true);
  Frame(0.25f);
  float v = lerp.Update(0, 10, 2);  // 2.5
  // No time passes between the two calls, but each adds the same 0.25 s step: 0.25 * 4 / 2 = 0.5.
  v = lerp.Update(v, 10, 4);        // restart at 2.5, p = 0.5
  EXPECT_FLOAT_EQ(lerp.startValue, 2.5f);
  EXPECT_FLOAT_EQ(lerp.percentageComplete, 0.5f);
  EXPECT_FLOAT_EQ(v, 2.5f + 7.5f * 0.5f);
}

TEST_F(LerpTest, TargetEqualToCurrentStopsTheRunAndReturnsItsStoredTarget) {
  LerpUtils::FloatLerp lerp(time);
  Frame(0.1f);
  lerp.Update(0, 10, 2);
  // A running helper that finds nothing left to do returns the target it stored, 10, not the 4
  // passed in.
  EXPECT_EQ(lerp.Update(4, 4, 2), 10.0f);
  EXPECT_FALSE(lerp.isRunning);
  EXPECT_EQ(lerp.Update(4, 4, 2), 4.0f);  // idle: the current value
}

TEST_F(LerpTest, EqualityThresholds) {
  Frame(0.1f);
  LerpUtils::Vector3Lerp v3(time);
  // The gap is about 1e-6, so its square, about 1e-12, lies under the threshold of 1e-10. The
  // 0.001 below squares to 1e-6 and counts as different.
  EXPECT_EQ(v3.Update(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f), 2), Vector3(1, 2, 3));
  EXPECT_FALSE(v3.isRunning);
  LerpUtils::Vector2Lerp v2(time);
  v2.Update(Vector2(0, 0), Vector2(0, 0.001f), 2);
  EXPECT_TRUE(v2.isRunning);
  // The float helper runs for any difference at all.
  LerpUtils::FloatLerp f(time);
  f.Update(1.0f, std::nextafter(1.0f, 2.0f), 2);
  EXPECT_TRUE(f.isRunning);
  // The threshold itself is one step below the single-precision value of 1e-10.
  EXPECT_EQ(LerpUtils::kVectorEqualSquared, 9.99999944e-11f);
  EXPECT_LT(LerpUtils::kVectorEqualSquared, 1e-10f);
  EXPECT_EQ(LerpUtils::kQuaternionEqualDot, 0.99999899f);
}

TEST_F(LerpTest, ZeroTimeStepNeverEndsTheRun) {
  LerpUtils::FloatLerp lerp(time);
  Frame(0.1f);
  float v = lerp.Update(0, 10, 2);
  Frame(0.0f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lerp.Update(v, 10, 2), v);
  EXPECT_TRUE(lerp.isRunning);
}

TEST_F(LerpTest, ZeroAndNegativeSpeedsStayAtTheStart) {
  LerpUtils::FloatLerp stopped(time), backwards(time);
  Frame(0.1f);
  EXPECT_EQ(stopped.Update(3, 10, 0), 3.0f);
  EXPECT_EQ(stopped.Update(3, 10, 0), 3.0f);
  EXPECT_EQ(backwards.Update(3, 10, -2), 3.0f);
  // Progress goes to 0.1 * -2 / 2 = -0.1, yet the value above stayed at 3, so the blend does not
  // go back past the start.
  EXPECT_LT(backwards.percentageComplete, 0.0f);
}

TEST_F(LerpTest, EndStopsOnlyARunningHelper) {
  LerpUtils::FloatLerp lerp(time);
  EXPECT_EQ(lerp.End(1, 2), 1.0f);
  Frame(0.1f);
  lerp.Update(0, 10, 2);
  const float progress = lerp.percentageComplete;
  // The target given to End wins over the stored 10.
  EXPECT_EQ(lerp.End(1.9f, 7), 7.0f);
  EXPECT_FALSE(lerp.isRunning);
  EXPECT_EQ(lerp.percentageComplete, progress);
}

TEST_F(LerpTest, QuaternionHelperBlendsAndNormalises) {
  LerpUtils::QuaternionLerp lerp(time, true);
  const Quaternion from = engine::QuaternionIdentity();
  const Quaternion to = engine::Euler(Vector3(0, 90, 0));
  Frame(1.0f);  // p = 0.5 at speed 1
  Quaternion q = lerp.Update(from, to, 1);
  EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
  const Quaternion half = engine::Euler(Vector3(0, 45, 0));
  // No absolute value is taken, so the result must match in sign as well as in rotation.
  EXPECT_GT(glm::dot(q, half), 0.99999f);
  // The second call adds another 0.5, which completes the run and returns the target itself.
  EXPECT_EQ(lerp.Update(q, to, 1), to);
  EXPECT_FALSE(lerp.isRunning);
}

TEST_F(LerpTest, InsideAPhysicsStepTheStepIsThePhysicsStep) {
  LerpUtils::FloatLerp lerp(time, true);
  time.physicsStep(0.02f);
  Frame(0.5f);
  time.inPhysicsStep(true);
  // p = 0.02 * 2 / 2 = 0.02; the frame's 0.5 s would have given 5.
  EXPECT_FLOAT_EQ(lerp.Update(0, 10, 2), 0.2f);
  time.inPhysicsStep(false);
}

}  // namespace
}  // namespace tide
