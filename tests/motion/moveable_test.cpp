/*
 * Runs a Moveable on a crate through timed and instant moves and checks the transform at chosen
 * moments of game time. Move starts a transition of position, rotation or scale, or of all of them
 * from a marker; stepping the world advances it, and IsMoving tells whether it still runs. The
 * channels run side by side but share one space setting, which the latest Move decides. Values
 * part of the way are compared with a tolerance, while ends are mostly compared exactly, because a
 * finished move writes its end value itself.
 */
#include "motion/moveable.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/capture_log_sink.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/scenes/marker.h"
#include "framework/services/persistent_services.h"

namespace tide {
namespace {

using engine::Vector3;
using framework::MoveMethod;
using framework::TransformType;

// The world is declared first because the crate and its moveable are created in it. Log lines go
// to a capturing sink, which lets a test count warnings and look at their level and context.
struct MoveableTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  engine::SceneObject& crate = world.CreateObject("Crate");
  Moveable& moveable = crate.Add<Moveable>();

  MoveableTest() { world.log().AddSink(log); }
  engine::Transform& t() { return crate.transform(); }
  // The parameter named world hides the fixture's world inside this helper; it only chooses
  // between world space and local space.
  void Translate(Vector3 to, MoveMethod method, float time, bool world = true,
                 const engine::AnimationCurve* curve = nullptr, bool clear = false) {
    moveable.Move(to, method, world, time, TransformType::Translate, false, curve, clear);
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// One expected x, reached after the given seconds of a 2 s move from 0 to 10.
struct MethodCase {
  MoveMethod method;
  float after;
  float x;
};

TEST_F(MoveableTest, EachMethodBlendsATwoSecondTranslate) {
  // With s as the share of time passed, Smooth is (1 - cos(pi * s)) / 2, so s = 0.25 gives
  // 0.14645. EaseIn is 1 - cos(pi * s / 2) and EaseOut is sin(pi * s / 2), which give 0.29289 and
  // 0.70711 at s = 0.5. The method number 9 has no blend of its own and moves linearly.
  const MethodCase cases[] = {
      {MoveMethod::Linear, 1.0f, 5.0f},         {MoveMethod::Smooth, 1.0f, 5.0f},
      {MoveMethod::Smooth, 0.5f, 1.4645f},      {MoveMethod::EaseIn, 1.0f, 2.9289f},
      {MoveMethod::EaseOut, 1.0f, 7.0711f},     {MoveMethod::Curved, 1.0f, 5.0f},
      {static_cast<MoveMethod>(9), 0.5f, 2.5f},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    t().localPosition = Vector3(0);
    const float start = static_cast<float>(world.time().time());
    Translate(Vector3(10, 0, 0), c.method, 2);
    world.Step(c.after);
    ExpectNear(t().position(), Vector3(c.x, 0, 0));
    EXPECT_TRUE(moveable.IsMoving(TransformType::Translate));
    // The clock runs on from case to case, so the rest of the move is measured from its own start.
    // That makes this step end at the 2 s mark, where the position must be exact.
    world.Step(start + 2 - static_cast<float>(world.time().time()));
    EXPECT_EQ(t().position(), Vector3(10, 0, 0));
    EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
  }
}

TEST_F(MoveableTest, SnapsExactlyInTheFirstFrameAtOrAfterTheEnd) {
  Translate(Vector3(10, 0, 0), MoveMethod::Linear, 2);
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(t().position().x, 5.0f);
  // Asking for CopyMarker is true while the position alone is moving, so it does not need all the
  // channels to run. A type outside the enum is never moving.
  EXPECT_TRUE(moveable.IsMoving(TransformType::CopyMarker));
  EXPECT_FALSE(moveable.IsMoving(TransformType::Rotate));
  EXPECT_FALSE(moveable.IsMoving(static_cast<TransformType>(7)));
  // This brings the move to 1.75 s, just short of its end.
  world.Step(0.75f);
  EXPECT_TRUE(moveable.IsMoving(TransformType::Translate));
  world.Step(0.75f);  // 2.5 s: past the end
  EXPECT_EQ(t().position(), Vector3(10, 0, 0));
  EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
  EXPECT_FALSE(moveable.IsMoving(TransformType::CopyMarker));
}

TEST_F(MoveableTest, CustomCurveIsPlayedOverTheWholeDuration) {
  // Keys from time 2 to 4: half way through the move the curve is read at time 3.
  engine::AnimationCurve overshoot{{2, 0}, {3, 1.5f}, {4, 1}};
  // Half of the 2 s move reads the curve at 2 + 0.5 * (4 - 2) = 3, where it holds 1.5, so x = 15.
  // Values above 1 are let through.
  Translate(Vector3(10, 0, 0), MoveMethod::CustomCurve, 2, true, &overshoot);
  world.Step(1.0f);
  ExpectNear(t().position(), Vector3(15, 0, 0));  // half as far again beyond the end

  engine::AnimationCurve under{{2, 0}, {3, -0.5f}, {4, 1}};
  t().localPosition = Vector3(0);
  Translate(Vector3(10, 0, 0), MoveMethod::CustomCurve, 2, true, &under);
  world.Step(1.0f);
  // The curve holds -0.5 here, which would put x at -5 without the clamp.
  ExpectNear(t().position(), Vector3(0, 0, 0));  // clamped at the start
}

// A null curve and one without keys behave alike: the end value is written from the first frame
// on, but the transition still lasts its 2 s. Anything waiting on IsMoving therefore keeps its
// timing.
TEST_F(MoveableTest, CustomCurveWithoutACurveJumpsToTheEndButKeepsRunning) {
  const engine::AnimationCurve empty;
  for (const engine::AnimationCurve* curve : {static_cast<const engine::AnimationCurve*>(nullptr), &empty}) {
    t().localPosition = Vector3(0);
    Translate(Vector3(10, 0, 0), MoveMethod::CustomCurve, 2, true, curve);
    world.Step(0.25f);
    EXPECT_EQ(t().position(), Vector3(10, 0, 0));
    EXPECT_TRUE(moveable.IsMoving(TransformType::Translate));
    world.Step(2.0f);
    EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
  }
}

TEST_F(MoveableTest, ACurveIsKeptOnlyForTheCustomCurveMethod) {
  // This curve is 1 throughout, so x would already be 10 if the linear move read it.
  engine::AnimationCurve curve{{0, 1}, {1, 1}};
  Translate(Vector3(10, 0, 0), MoveMethod::Linear, 2, true, &curve);
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(t().position().x, 5.0f);
}

TEST_F(MoveableTest, InstantMoves) {
  auto& marker = world.CreateObject("Marker").Add<framework::Marker>();
  marker.sceneObject().transform().localPosition = Vector3(1, 2, 3);

  // Vector form: 0 and negative times act at once.
  for (float time : {0.0f, -1.0f}) {
    t().localPosition = Vector3(0);
    Translate(Vector3(4, 0, 0), MoveMethod::Linear, time);
    EXPECT_EQ(t().position(), Vector3(4, 0, 0));
    EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
  }
  // Marker form: only exactly 0 acts at once; a negative time never moves the object.
  t().localPosition = Vector3(0);
  moveable.Move(marker, MoveMethod::Linear, true, -1, nullptr);
  world.Step(0.5f);
  EXPECT_EQ(t().position(), Vector3(0));
  EXPECT_FALSE(moveable.IsMoving(TransformType::CopyMarker));
  moveable.Move(marker, MoveMethod::Linear, true, 0, nullptr);
  EXPECT_EQ(t().position(), Vector3(1, 2, 3));
}

TEST_F(MoveableTest, TimedWorldScaleWarnsAndScalesLocally) {
  auto& parent = world.CreateObject("Boat");
  parent.transform().localScale = Vector3(2);
  crate.MoveUnder(&parent, false);
  // Scale goes from 1 to 3 in local terms, so it is 2 half way and 3 at the end. Under a parent
  // scaled by 2, a true world scale of 3 would have needed a local scale of 1.5.
  moveable.Move(Vector3(3), MoveMethod::Linear, true, 2, TransformType::Scale, false, nullptr, false);
  const std::string line = framework::DebugLog::Line("Cannot change the world-space scale value of Crate over time.");
  EXPECT_EQ(log->Count(line), 1);
  EXPECT_EQ(log->entries.back().level, engine::LogLevel::Warning);
  EXPECT_EQ(log->entries.back().context, "Crate");
  world.Step(1.0f);
  ExpectNear(t().localScale, Vector3(2));
  world.Step(1.0f);
  EXPECT_EQ(t().localScale, Vector3(3));
}

TEST_F(MoveableTest, InstantWorldScaleOfAChildKeepsItsParent) {
  auto& parent = world.CreateObject("Boat");
  parent.transform().localScale = Vector3(2);
  parent.transform().localPosition = Vector3(5, 0, 0);
  crate.MoveUnder(&parent, false);
  t().localPosition = Vector3(1, 0, 0);
  moveable.Move(Vector3(3), MoveMethod::Linear, true, 0, TransformType::Scale, false, nullptr, false);
  EXPECT_EQ(crate.parent(), &parent);
  ExpectNear(t().worldScale(), Vector3(3));
  // The position is untouched by the scaling: 5 + 1 * 2 = 7, from the parent's place, the local
  // offset and the parent's scale.
  ExpectNear(t().position(), Vector3(7, 0, 0));
}

TEST_F(MoveableTest, EveryMoveSetsTheSpaceOfAllRunningChannels) {
  auto& parent = world.CreateObject("Boat");
  parent.transform().localPosition = Vector3(100, 0, 0);
  crate.MoveUnder(&parent, false);
  Translate(Vector3(110, 0, 0), MoveMethod::Linear, 2, true);
  world.Step(0.5f);
  // The crate sat at local 0, which is world 100, and a quarter of the way to 110 is 102.5.
  ExpectNear(t().position(), Vector3(102.5f, 0, 0));
  // This rotation asks for local space, and that setting also takes over the translate already
  // running. A caller that mixes spaces in overlapping moves changes where the first one ends up.
  moveable.Move(Vector3(0, 90, 0), MoveMethod::Linear, false, 2, TransformType::Rotate, true, nullptr, false);
  world.Step(0.5f);
  // The position channel now writes its world-space blend as a local position.
  ExpectNear(t().localPosition, Vector3(105, 0, 0));
}

// A linear move of the position alone is the frame's shortest path; it must blend in the move's
// space whether or not the object has a parent, and a parent gained mid-move is seen at once.
TEST_F(MoveableTest, ALinearTranslateBlendsInItsSpaceUnderAParentOrNone) {
  struct Case {
    bool child;
    bool worldSpace;
    Vector3 local;  // after half the move
  };
  const Case cases[] = {
      {false, true, Vector3(5, 0, 0)},
      {false, false, Vector3(5, 0, 0)},
      {true, true, Vector3(2.5f, 0, 0)},  // the world-space blend (5, 100, 0) under a parent at (0, 100, 0) scaled 2
      {true, false, Vector3(5, 0, 0)},
  };
  auto& parent = world.CreateObject("Boat");
  parent.transform().localPosition = Vector3(0, 100, 0);
  parent.transform().localScale = Vector3(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "child " << c.child << " world " << c.worldSpace);
    crate.MoveUnder(c.child ? &parent : nullptr, false);
    t().localPosition = Vector3(0);
    // The start has to be read in the space the move will use; for a child of the parent at y 100
    // the two differ.
    const Vector3 start = c.worldSpace ? t().position() : t().localPosition;
    Translate(start + Vector3(10, 0, 0), MoveMethod::Linear, 2, c.worldSpace);
    world.Step(1.0f);
    ExpectNear(t().localPosition, c.local);
    // Ends the half-finished move, so that the next case starts with no channel running.
    moveable.StopMoving();
  }
  // Moved under a parent while a world-space move runs: the rest of it keeps to world space.
  crate.MoveUnder(nullptr, false);
  t().localPosition = Vector3(0);
  Translate(Vector3(10, 0, 0), MoveMethod::Linear, 2, true);
  world.Step(0.5f);
  // Keeping the world position here leaves x at 2.5; the remaining half second must then bring it
  // to 5 in world space, whatever the parent's offset and scale.
  crate.MoveUnder(&parent, true);
  world.Step(0.5f);
  ExpectNear(t().position(), Vector3(5, 0, 0));
}

TEST_F(MoveableTest, ClearExistingStopsTheOtherChannelsWhereTheyAre) {
  for (bool clear : {true, false}) {
    t().localPosition = Vector3(0);
    t().localScale = Vector3(1);
    Translate(Vector3(10, 0, 0), MoveMethod::Linear, 2);
    world.Step(1.0f);
    moveable.Move(Vector3(2), MoveMethod::Linear, false, 2, TransformType::Scale, false, nullptr, clear);
    EXPECT_EQ(moveable.IsMoving(TransformType::Translate), !clear);
    world.Step(0.5f);
    // The translate had reached 5 when the scale began. Cleared, it stays there; kept, it goes on
    // for another 0.5 s at 5 units a second and reaches 7.5.
    EXPECT_FLOAT_EQ(t().position().x, clear ? 5.0f : 7.5f);
    EXPECT_TRUE(moveable.IsMoving(TransformType::Scale));
    moveable.StopMoving();
  }
}

TEST_F(MoveableTest, RotationsBlendAsEulerAnglesOrQuaternions) {
  moveable.Move(Vector3(0, 90, 0), MoveMethod::Linear, true, 2, TransformType::Rotate, true, nullptr, false);
  world.Step(1.0f);
  ExpectNear(t().eulerDegrees(), Vector3(0, 45, 0), 1e-3f);
  world.Step(1.0f);
  ExpectNear(t().eulerDegrees(), Vector3(0, 90, 0), 1e-3f);

  // Euler angles blend as plain numbers: 350 to 10 passes through 180.
  t().localRotation = engine::Euler(Vector3(0, 350, 0));
  moveable.Move(Vector3(0, 10, 0), MoveMethod::Linear, false, 2, TransformType::Rotate, true, nullptr, false);
  world.Step(1.0f);
  ExpectNear(t().localEulerDegrees(), Vector3(0, 180, 0), 1e-3f);
  // Lets the Euler turn finish before the rotation is set again by hand, since a running one would
  // write over it.
  world.Step(1.0f);

  // As a quaternion the same turn takes the short way, through 0.
  t().localRotation = engine::Euler(Vector3(0, 350, 0));
  moveable.Move(Vector3(0, 10, 0), MoveMethod::Curved, false, 2, TransformType::Rotate, false, nullptr, false);
  world.Step(1.0f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_GT(std::abs(glm::dot(t().localRotation, engine::QuaternionIdentity())), 0.99999f);
}

TEST_F(MoveableTest, CurvedPositionSwingsAroundTheOrigin) {
  t().localPosition = Vector3(10, 0, 0);
  Translate(Vector3(0, 0, 20), MoveMethod::Curved, 2);
  world.Step(1.0f);
  const Vector3 p = t().position();
  // The direction swings while the length blends from 10 to 20, giving 15 half way. A straight
  // line would pass through (5, 0, 10), whose length is about 11.2.
  EXPECT_NEAR(glm::length(p), 15.0f, 1e-3f);
  EXPECT_NEAR(p.x, p.z, 1e-3f);  // half way round the quarter turn
}

TEST_F(MoveableTest, ARotationEndsWithTheCharacterFacingForward) {
  auto& who = world.CreateObject("Ann");
  auto& character = who.Add<framework::Character>();
  auto& m = who.Add<Moveable>();
  m.Move(Vector3(0, 90, 0), MoveMethod::Linear, true, 1, TransformType::Rotate, true, nullptr, false);
  world.Step(0.5f);
  // The object has already turned by half, but the character's facing direction is brought up to
  // date only when the rotation ends.
  ExpectNear(character.facingDirection(), Vector3(0, 0, 1));
  world.Step(0.5f);
  ExpectNear(character.facingDirection(), Vector3(1, 0, 0));
}

TEST_F(MoveableTest, StopKillAndEndMovement) {
  auto& parent = world.CreateObject("Boat");
  parent.transform().localPosition = Vector3(100, 0, 0);
  crate.MoveUnder(&parent, false);

  Translate(Vector3(110, 0, 0), MoveMethod::Linear, 2, true);
  world.Step(1.0f);
  moveable.StopMoving();
  world.Step(1.0f);
  // Stopping leaves the crate where the blend had taken it, half way from 100 to 110, and the
  // extra second changes nothing.
  ExpectNear(t().position(), Vector3(105, 0, 0));

  Translate(Vector3(110, 0, 0), MoveMethod::Linear, 2, true);
  world.Step(0.5f);
  // The Kill message stops a running transition just as StopMoving does.
  EXPECT_EQ(engine::Deliver(crate, "Kill"), 1);
  EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));

  // EndMovement writes the end values in local space, whatever the transition's space.
  Translate(Vector3(110, 0, 0), MoveMethod::Linear, 2, true);
  moveable.EndMovement();
  EXPECT_EQ(t().localPosition, Vector3(110, 0, 0));
  EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
}

TEST_F(MoveableTest, MovingStopsALooseRigidBodyButNotAKinematicOne) {
  auto& body = crate.Add<engine::RigidBody>();
  for (bool kinematic : {false, true}) {
    body.isKinematic = kinematic;
    body.velocity = Vector3(1, 2, 3);
    body.angularVelocity = Vector3(4, 5, 6);
    Translate(Vector3(1, 0, 0), MoveMethod::Linear, 1);
    // Checked without stepping the world, so it is Move itself that clears the velocities.
    // Otherwise a loose body would carry its old motion into the transition.
    EXPECT_EQ(body.velocity, kinematic ? Vector3(1, 2, 3) : Vector3(0));
    EXPECT_EQ(body.angularVelocity, kinematic ? Vector3(4, 5, 6) : Vector3(0));
  }
}

TEST_F(MoveableTest, ProgressIsGameTimeSoAFrozenTransitionSnapsWhenItWakes) {
  Translate(Vector3(10, 0, 0), MoveMethod::Linear, 2);
  world.Step(0.5f);
  moveable.enabled(false);
  // The clock runs on while the component is disabled. On waking, 0.5 + 3 + 0.1 = 3.6 s have
  // passed since the start, which is beyond the 2 s, so the first frame goes straight to the end.
  world.Step(3.0f);
  EXPECT_FLOAT_EQ(t().position().x, 2.5f);
  moveable.enabled(true);
  world.Step(0.1f);
  EXPECT_EQ(t().position(), Vector3(10, 0, 0));

  world.time().timeScale(0);
  t().localPosition = Vector3(0);
  Translate(Vector3(10, 0, 0), MoveMethod::Linear, 2);
  // With a time scale of 0 these steps add no game time, so the move neither advances nor ends.
  world.Run(5, 1.0f);
  EXPECT_EQ(t().position(), Vector3(0));
  EXPECT_TRUE(moveable.IsMoving(TransformType::Translate));
}

TEST_F(MoveableTest, SaveDataWritesTheEndsOfRunningTransitions) {
  framework::MoveableData record;
  record.LocX = 1;
  record.ScaleX = 2;
  moveable.SaveData(record);
  EXPECT_TRUE(record.doEulerRotation);
  EXPECT_FALSE(record.inWorldSpace);

  // Only an Euler rotation running: RotX..Z written, position and scale left as given.
  moveable.Move(Vector3(10, 20, 30), MoveMethod::Linear, true, 2, TransformType::Rotate, true, nullptr, false);
  record = {};
  record.LocX = 1;
  record.ScaleX = 2;
  moveable.SaveData(record);
  EXPECT_TRUE(record.doEulerRotation);
  // What is saved is the target of the turn, not the angle reached. RotW stays 0 because Euler
  // angles need only three numbers.
  EXPECT_EQ(record.RotX, 10);
  EXPECT_EQ(record.RotY, 20);
  EXPECT_EQ(record.RotZ, 30);
  EXPECT_EQ(record.RotW, 0);
  EXPECT_EQ(record.LocX, 1);
  EXPECT_EQ(record.ScaleX, 2);
  // Set by the running world-space move; the record saved at rest above had it false.
  EXPECT_TRUE(record.inWorldSpace);

  // A marker move rotates by quaternion.
  auto& marker = world.CreateObject("Marker").Add<framework::Marker>();
  marker.sceneObject().transform().localRotation = engine::Euler(Vector3(0, 90, 0));
  marker.sceneObject().transform().localPosition = Vector3(4, 5, 6);
  moveable.Move(marker, MoveMethod::Smooth, true, 2, nullptr);
  record = {};
  moveable.SaveData(record);
  const auto q = marker.sceneObject().transform().localRotation;
  EXPECT_FALSE(record.doEulerRotation);
  EXPECT_EQ(record.RotW, q.w);
  EXPECT_EQ(record.RotY, q.y);
  EXPECT_EQ(record.LocZ, 6);
  EXPECT_EQ(record.ScaleX, 1);

  // Loading does not resume the move: it stops the channels and puts the object at the saved end
  // rotation at once.
  moveable.LoadData(record);
  EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
  EXPECT_FALSE(moveable.IsMoving(TransformType::Rotate));
  EXPECT_EQ(t().rotation(), q);
}

TEST_F(MoveableTest, LocalTransitionEndsAreSavedAsWorldValues) {
  auto& boat = world.CreateObject("Boat");
  boat.transform().localPosition = Vector3(100, 0, 0);
  boat.transform().localRotation = engine::Euler(Vector3(0, 90, 0));
  crate.MoveUnder(&boat, false);
  Translate(Vector3(0, 0, 10), MoveMethod::Linear, 2, false);
  moveable.Move(Vector3(0, 45, 0), MoveMethod::Linear, false, 2, TransformType::Rotate, true, nullptr, false);
  // Both moves are only half done when saved, so the values below can only come from their ends.
  world.Step(1.0f);
  framework::MoveableData record;
  moveable.SaveData(record);
  EXPECT_FALSE(record.inWorldSpace);
  // Local (0, 0, 10) under a boat at x 100 turned 90 degrees is world (110, 0, 0).
  EXPECT_NEAR(record.LocX, 110, 1e-3f);
  EXPECT_NEAR(record.LocZ, 0, 1e-3f);
  // The boat's 90 degrees plus the local end of 45.
  EXPECT_NEAR(record.RotY, 135, 1e-3f);
}

}  // namespace
}  // namespace tide

namespace tide {
namespace {

TEST_F(MoveableTest, SwitchingTheFrameworkOffStopsEveryMoveable) {
  auto& other = world.CreateObject("Barrel").Add<Moveable>();
  Translate(Vector3(10, 0, 0), MoveMethod::Linear, 2);
  other.Move(Vector3(0, 90, 0), MoveMethod::Linear, true, 2, TransformType::Rotate, true, nullptr, false);
  world.Step(1.0f);
  framework::PersistentServices::Get(world).stateHandler().SwitchFramework(false);
  // The handler reaches moveables on different objects, and each stops where it is: the crate
  // stays at 5, half way.
  EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
  EXPECT_FALSE(other.IsMoving(TransformType::Rotate));
  EXPECT_FLOAT_EQ(t().position().x, 5.0f);
}

}  // namespace
}  // namespace tide

namespace tide {
namespace {

// A moveable at rest is skipped by the frame pass until a move wakes it; the ones beside it
// keep their own state when the pass's list is closed up around a destroyed one, and a class
// derived from it keeps its frames at rest.
TEST_F(MoveableTest, AtRestItSleepsAndAMoveWakesItInPlace) {
  // Counts its frames while still running the base behaviour, to show that a derived class is
  // called at rest too.
  struct Counting : Moveable {
    int frames = 0;

   protected:
    void OnFrame() override {
      ++frames;
      Moveable::OnFrame();
    }
  };
  auto& first = world.CreateObject("First").Add<Moveable>();
  auto& counting = world.CreateObject("Counting").Add<Counting>();
  auto& last = world.CreateObject("Last").Add<Moveable>();
  world.Run(3, 0.1f);
  EXPECT_EQ(counting.frames, 3);

  Translate(Vector3(10, 0, 0), MoveMethod::Linear, 1);
  world.Run(5, 0.1f);
  EXPECT_NEAR(t().position().x, 5.0f, 1e-4f);
  // Six more frames make 1.1 s, one frame past the end, so rounding in the sum of 0.1 s steps
  // cannot leave the move unfinished.
  world.Run(6, 0.1f);
  EXPECT_FLOAT_EQ(t().position().x, 10.0f);  // ended, and asleep again
  EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));

  world.Destroy(first.sceneObject());
  world.Step(0.1f);  // the frame list closes up
  // Both survivors are woken after the list has closed up, one created before the destroyed object
  // and one after. A mix-up of their places would show as a wrong position or a move that never
  // starts.
  last.Move(Vector3(0, 4, 0), MoveMethod::Linear, true, 1, TransformType::Translate, false, nullptr, false);
  Translate(Vector3(0, 0, 0), MoveMethod::Linear, 1);
  world.Run(5, 0.1f);
  EXPECT_NEAR(last.sceneObject().transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(t().position().x, 5.0f, 1e-4f);
  // Only the crate is stopped; the other one goes on from 2 to its end at 4.
  moveable.StopMoving();
  world.Run(5, 0.1f);
  EXPECT_NEAR(t().position().x, 5.0f, 1e-4f);  // stopped where it was
  EXPECT_NEAR(last.sceneObject().transform().position().y, 4.0f, 1e-4f);
  // One frame for each step above, whatever the neighbours were doing.
  EXPECT_EQ(counting.frames, 3 + 5 + 6 + 1 + 5 + 5);
}

}  // namespace
}  // namespace tide

namespace tide {
namespace {

// A world-space move keeps to world space when the object is put under a parent part of the way.
TEST_F(MoveableTest, AWorldMoveOfARootStaysInWorldSpaceOnceItIsParented) {
  auto& dock = world.CreateObject("Dock");
  dock.transform().localPosition = Vector3(100, 0, 0);
  Translate(Vector3(10, 0, 0), MoveMethod::Linear, 1);
  world.Run(5, 0.1f);
  crate.MoveUnder(&dock);
  world.Run(2, 0.1f);
  // After 0.7 of the move the world x is 7, so under a parent at 100 the local x has to be 7 - 100
  // = -93. Writing the blend as a local position would have put the crate at world 107.
  ExpectNear(t().position(), Vector3(7, 0, 0));
  ExpectNear(t().localPosition, Vector3(-93, 0, 0));
  world.Run(4, 0.1f);
  ExpectNear(t().position(), Vector3(10, 0, 0));
}

}  // namespace
}  // namespace tide
