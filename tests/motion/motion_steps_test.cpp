// The framework's transform and visibility steps driving moveables and visibility limiters.

#include <gtest/gtest.h>

#include "actions/step_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "framework/actions/transform_step.h"
#include "framework/actions/visibility_step.h"
#include "framework/scenes/constant_id.h"
#include "framework/scenes/marker.h"
#include "motion/moveable.h"
#include "presentation/limit_visibility.h"

namespace tide {
namespace {

using engine::Vector3;
using framework::MoveMethod;
using framework::TransformStep;
using framework::TransformType;
using framework::VisibilityStep;

// Each test gets a crate that can move and an action list holding one step, set to take the crate
// to x = 10 in world space over two seconds. The tests change single fields of the step before
// running the list. The members are references filled in declaration order, so the crate must stay
// above the Moveable added to it.
struct TransformStepTest : testing::StepTest {
  engine::SceneObject& crate = scene->CreateObject("Crate");
  Moveable& moveable = crate.Add<Moveable>();
  TransformStep& step = AddStep<TransformStep>();

  TransformStepTest() {
    // The step finds the crate through this ID, as its object handle is left unset.
    crate.Add<framework::ConstantId>(40);
    step.constantID = 40;
    step.newVector = Vector3(10, 0, 0);
    step.transitionTime = 2;
    step.inWorldSpace = true;
  }
  Vector3 Position() { return crate.transform().position(); }
};

TEST_F(TransformStepTest, AWaitingStepEndsWhenTheMoveDoes) {
  step.willWait = true;
  list->Interact();
  world.Run(10, 0.1f);
  EXPECT_TRUE(list->IsRunning());
  EXPECT_TRUE(moveable.IsMoving(TransformType::Translate));
  // One second of a two-second move to 10 gives 5. At constant speed a frame covers 0.5, so the
  // tolerance allows being one frame off.
  EXPECT_NEAR(Position().x, 5.0f, 0.51f);
  int frames = 0;
  // The cap keeps a step that never ends from hanging the test. About ten frames of the move
  // remain, and the limit of 12 below leaves two for the list to notice the end.
  while (list->IsRunning() && frames < 30) {
    world.Step(0.1f);
    ++frames;
  }
  EXPECT_FALSE(list->IsRunning());
  EXPECT_LE(frames, 12);
  EXPECT_EQ(Position(), Vector3(10, 0, 0));
}

TEST_F(TransformStepTest, WithoutWaitingTheListGoesOnWhileTheObjectMoves) {
  RunList(3);
  EXPECT_FALSE(list->IsRunning());
  EXPECT_TRUE(moveable.IsMoving(TransformType::Translate));
}

TEST_F(TransformStepTest, CopiesAMarkerFoundByItsConstantId) {
  auto& spot = scene->CreateObject("Spot");
  spot.Add<framework::ConstantId>(41);
  spot.Add<framework::Marker>();
  spot.transform().position(Vector3(1, 2, 3));
  spot.transform().localScale = Vector3(2);
  step.transformType = TransformType::CopyMarker;
  step.markerID = 41;
  // With no transition time the copy is complete at once, and newVector from the fixture plays no
  // part in the result.
  step.transitionTime = 0;
  RunList(2);
  EXPECT_EQ(Position(), Vector3(1, 2, 3));
  EXPECT_EQ(crate.transform().localScale, Vector3(2));
}

TEST_F(TransformStepTest, ASkippedStepActsAtOnce) {
  step.willWait = true;
  // Skipping replaces Interact here: a single frame must end the list with the crate at its target
  // and no move left running, despite willWait and the two seconds.
  list->Skip();
  world.Step(0.1f);
  EXPECT_FALSE(list->IsRunning());
  EXPECT_EQ(Position(), Vector3(10, 0, 0));
  EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
}

TEST_F(TransformStepTest, AnObjectThatCannotMoveEndsTheStep) {
  // Clearing the ID makes the step use obToMove, a rock without a Moveable. Waiting for a move
  // that never starts would keep the list running.
  step.constantID = 0;
  step.obToMove = engine::Handle<engine::SceneObject>(scene->CreateObject("Rock"));
  step.willWait = true;
  RunList(2);
  EXPECT_FALSE(list->IsRunning());
}

struct VisibilityStepTest : testing::StepTest {
  engine::SceneObject& ghost = scene->CreateObject("Ghost");
  engine::SpriteRenderer& sprite = ghost.Add<engine::SpriteRenderer>();
  engine::SpriteRenderer& chain = ghost.CreateChild("Chain").Add<engine::SpriteRenderer>();
  VisibilityStep& step = AddStep<VisibilityStep>();
  // The ghost is given by handle, so these tests need no constant ID.
  VisibilityStepTest() { step.obToAffect = engine::Handle<engine::SceneObject>(ghost); }
};

TEST_F(VisibilityStepTest, HidesTheRendererAndItsChildrenWhenAsked) {
  step.visState = VisibilityStep::VisState::Invisible;
  RunList(2);
  EXPECT_FALSE(sprite.enabled());
  // Without affectChildren only the ghost's own renderer is switched.
  EXPECT_TRUE(chain.enabled());
  step.affectChildren = true;
  RunList(2);
  EXPECT_FALSE(chain.enabled());
  step.visState = VisibilityStep::VisState::Visible;
  RunList(2);
  EXPECT_TRUE(sprite.enabled());
  EXPECT_TRUE(chain.enabled());
}

TEST_F(VisibilityStepTest, ALimiterIsLockedInsteadOfTheRendererSwitched) {
  auto& limit = ghost.Add<LimitVisibility>();
  step.visState = VisibilityStep::VisState::Invisible;
  step.affectChildren = true;
  RunList(2);
  EXPECT_TRUE(limit.isLockedOff);
  // The child's renderer stays on even though affectChildren is set.
  EXPECT_TRUE(chain.enabled());
  step.visState = VisibilityStep::VisState::Visible;
  RunList(2);
  EXPECT_FALSE(limit.isLockedOff);
}

// A step with nothing to affect says why, whether its constant ID found nothing or it names
// no object at all.
TEST_F(VisibilityStepTest, AStepThatFindsNoObjectWarns) {
  const struct {
    int constantID;
    const char* warning;
  } cases[] = {
      {999, "Cannot change visibility: no object has constant ID 999"},
      {0, "Cannot change visibility: no object is given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    log->entries.clear();
    // The fixture's handle to the ghost must go, or the step would still have an object to hide.
    step.obToAffect.reset();
    step.constantID = c.constantID;
    step.visState = VisibilityStep::VisState::Invisible;
    RunList(2);
    // Comparing the whole list also fails on a repeated or additional warning, which is why the
    // log is cleared for each case.
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning), std::vector<std::string>{std::string("Adventure: ") + c.warning});
    EXPECT_TRUE(sprite.enabled());
  }
}

}  // namespace
}  // namespace tide
