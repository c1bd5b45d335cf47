/*
 * Pins down how GameCamera2DDrag turns a drag into camera movement. Each frame a camera drag pulls
 * the velocity toward a target, or the velocity decays when there is no input; a hundredth of it
 * then moves the position, which limits can brake and clamp. Position plus offset becomes the
 * perspective offset, and that either moves the object from its starting place or, for a
 * perspective camera in a 2D game, shifts the frustum. Tests set the drag directly on PlayerInput
 * or produce it by moving the world's pointer.
 */
#include "presentation/game_camera_2d_drag.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"
#include "framework/input/player_input.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"

namespace tide {
namespace {

using framework::AxisLock;
using framework::GameState;
using framework::PlayerInput;

struct DragCameraTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  PlayerInput* input = nullptr;
  engine::SceneObject* rig = nullptr;
  GameCamera2DDrag* cam = nullptr;

  // The game's settings, when it has loaded them, say whether it is 2D.
  void LoadSettings(bool is2D) {
    // Tests call this before Make, so the settings can already be found when the camera is
    // created.
    auto settings = std::make_shared<framework::Settings>();
    settings->is2D = is2D;
    auto references = std::make_shared<framework::References>();
    references->slot(framework::ManagerKind::Settings) = settings;
    world.resources().Add(framework::References::kResourceName, references);
  }
  // The starting place is deliberately not the origin: a view that ignored it, and used the offset
  // alone, would fail the position checks.
  GameCamera2DDrag& Make(bool orthographic = true, engine::Vector3 at = {1, 2, -10}) {
    input = &world.CreateObject("GameEngine").Add<PlayerInput>();
    rig = &world.CreateObject("DragCamera");
    rig->transform().localPosition = at;
    rig->Add<engine::Camera>().orthographic = orthographic;
    cam = &rig->Add<GameCamera2DDrag>();
    return *cam;
  }
  void Drag(engine::Vector2 vector) {
    // Both values are needed, because a drag vector counts as camera input only while the drag
    // state is Camera.
    input->dragState(PlayerInput::DragState::Camera);
    input->dragVector(vector);
  }
  void Frame(float dt = 0.1f) { world.Step(dt); }
};

TEST_F(DragCameraTest, CreationMarksItDragControlledAndRecordsWhereItStarted) {
  auto& c = Make();
  EXPECT_TRUE(c.isDragControlled);
  EXPECT_FALSE(c.targetIsPlayer);
  EXPECT_EQ(c.originalPosition, engine::Vector3(1, 2, -10));
  EXPECT_FALSE(c.Is2D());  // no settings loaded
}

TEST_F(DragCameraTest, DraggingPullsTheVelocityTowardTheDragTarget) {
  auto& c = Make();
  c.xAcceleration = 0.01f;  // t = 0.01 * 0.1 * 100 = 0.1 of the way to 100 / 1000 * 5
  Drag({100, -200});        // y: t = 5 * 0.1 * 200 clamps to 1
  Frame();
  // The x target is 100 / 1000 * 5 = 0.5, and a tenth of the way there from 0 is 0.05. The y
  // target is -200 / 1000 * 5 = -1, reached in full because t is clamped to 1.
  EXPECT_FLOAT_EQ(c.deltaX, 0.05f);
  EXPECT_FLOAT_EQ(c.deltaY, -1.0f);
  EXPECT_FLOAT_EQ(c.xPos, -0.0005f);  // a drag to the right moves toward minX
  EXPECT_FLOAT_EQ(c.yPos, 0.01f);
  EXPECT_EQ(c.lastInputMovement, engine::Vector2(100, -200));
  EXPECT_FLOAT_EQ(c.perspectiveOffset.x, -0.0005f);
  // The object stands at its original position plus the offset: 1 - 0.0005 and 2 + 0.01, with z
  // unchanged.
  EXPECT_FLOAT_EQ(rig->transform().position().x, 1 - 0.0005f);
  EXPECT_FLOAT_EQ(rig->transform().position().y, 2.01f);
  EXPECT_FLOAT_EQ(rig->transform().position().z, -10);
}

TEST_F(DragCameraTest, WithoutInputTheVelocityDecaysByOneMinusDecelerationTimesFrameTime) {
  struct Case {
    float deceleration, dt;
    std::vector<float> deltas;  // after each frame
  };
  const Case cases[] = {
      {5, 0.1f, {1.0f, 0.5f, 0.25f}},  // factor 0.5
      {2, 0.1f, {1.6f, 1.28f}},        // factor 0.8
      {10, 0.1f, {0, 0}},              // deceleration x dt = 1: stops at once
      {50, 0.1f, {0}},                 // beyond 1 as well
  };
  for (const Case& k : cases) {
    // A world for each row keeps velocity and position from carrying over into the next one.
    engine::World fresh{engine::WorldOptions{.consoleLog = false}};
    auto& object = fresh.CreateObject("DragCamera");
    object.Add<engine::Camera>().orthographic = true;
    auto& c = object.Add<GameCamera2DDrag>();
    c.xDeceleration = k.deceleration;
    c.deltaX = 2;
    float position = 0;
    for (float expected : k.deltas) {
      fresh.Step(k.dt);
      // The decay comes before the move, so the position advances by the already reduced velocity:
      // in the first row -0.01, then -0.015, then -0.0175.
      position -= expected / 100;
      EXPECT_FLOAT_EQ(c.deltaX, expected) << "deceleration " << k.deceleration;
      EXPECT_FLOAT_EQ(c.xPos, position) << "deceleration " << k.deceleration;
    }
  }
}

TEST_F(DragCameraTest, ADragHeldStillCountsAsNoInputAndThePanCoasts) {
  auto& c = Make();
  c.deltaX = 2;
  Drag({0, 0});
  Frame();
  // Decays from 2 by the factor 1 - 5 * 0.1 = 0.5, just as with no drag at all.
  EXPECT_FLOAT_EQ(c.deltaX, 1);
}

TEST_F(DragCameraTest, OutsideNormalGameplayADragGivesNoInput) {
  auto& c = Make();
  Drag({100, 100});
  auto& state = framework::PersistentServices::Get(world).stateHandler();
  for (GameState s : {GameState::Cutscene, GameState::DialogOptions, GameState::Paused}) {
    state.gameState(s);
    Frame();
    EXPECT_EQ(c.lastInputMovement, engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(c.deltaX, 0);
  }
  // Back in normal play, so only the drag state can be what keeps the vector out.
  state.gameState(GameState::Normal);
  input->dragState(PlayerInput::DragState::Inventory);  // not a camera drag
  Frame();
  EXPECT_FLOAT_EQ(c.deltaX, 0);
}

TEST_F(DragCameraTest, ALockedAxisKeepsItsVelocityPositionAndOffset) {
  auto& c = Make();
  c.yLock = AxisLock::Locked;
  // On a free axis this drag would take the velocity straight to its target of 100 / 1000 * 5 =
  // 0.5; the lock has to leave it at 3.
  c.deltaY = 3;
  c.SetPosition({4, 7});
  Drag({100, 100});
  Frame();
  EXPECT_FLOAT_EQ(c.deltaY, 3);
  EXPECT_FLOAT_EQ(c.yPos, 7);
  EXPECT_FLOAT_EQ(c.perspectiveOffset.y, 0);  // the set position never reaches the view
  EXPECT_FLOAT_EQ(rig->transform().position().y, 2);
  EXPECT_FLOAT_EQ(c.perspectiveOffset.x, c.xPos);
  EXPECT_LT(c.xPos, 4);
}

TEST_F(DragCameraTest, DefaultSettingsPanWithoutBounds) {
  auto& c = Make();
  c.SetPosition({-1000, 5000});
  c.deltaX = 1;
  // With no decay the velocity stays 1 and the position moves by exactly -0.01. The y axis has no
  // velocity, so it stays at 5000.
  c.xDeceleration = 0;
  Frame();
  EXPECT_FLOAT_EQ(c.xPos, -1000.01f);
  EXPECT_FLOAT_EQ(c.yPos, 5000);
}

TEST_F(DragCameraTest, TheSoftEdgeBrakesThePanGeometricallyBeforeTheLimit) {
  auto& c = Make();
  // Near a limit the velocity is multiplied by room / 5, where room is the distance left before
  // the move. From 8 that is 2 / 5 = 0.4, so -100 becomes -40 and the position gains 0.4; from 8.4
  // it is 1.6 / 5 = 0.32. Room and speed shrink together, so the pan slows down ahead of the
  // limit.
  c.xLock = AxisLock::Limited;
  c.minX = -10;
  c.maxX = 10;
  c.xDeceleration = 0;  // the velocity changes only at the edge
  c.SetPosition({8, 0});
  c.deltaX = -100;  // a step of +1, toward maxX; room 2 scales it by 0.4
  Frame();
  EXPECT_FLOAT_EQ(c.deltaX, -40);
  EXPECT_FLOAT_EQ(c.xPos, 8.4f);
  Frame();  // room 1.6: scaled by 0.32
  EXPECT_FLOAT_EQ(c.deltaX, -12.8f);
  EXPECT_FLOAT_EQ(c.xPos, 8.528f);

  // The same rule on the other side: 3 / 5 = 0.6 turns 50 into 30, a step of -0.3.
  c.SetPosition({-7, 0});  // toward minX with room 3
  c.deltaX = 50;
  Frame();
  EXPECT_FLOAT_EQ(c.deltaX, 30);
  EXPECT_FLOAT_EQ(c.xPos, -7.3f);

  // From the middle there are 10 units of room, so the velocity keeps its full value.
  c.SetPosition({0, 0});  // outside the edge zone nothing brakes
  c.deltaX = 50;
  Frame();
  EXPECT_FLOAT_EQ(c.deltaX, 50);
}

TEST_F(DragCameraTest, APositionBeyondTheLimitReversesTheVelocityAndIsClamped) {
  auto& c = Make();
  c.xLock = c.yLock = AxisLock::Limited;
  c.minX = -10;
  c.maxX = 10;
  c.minY = 0;
  c.maxY = 3;
  c.xDeceleration = 0;
  c.SetPosition({12, -4});
  c.deltaX = -10;  // step +0.1; room -2 gives the factor -0.4
  Frame();
  EXPECT_FLOAT_EQ(c.deltaX, 4);
  // The reversed velocity of 4 moves the position only from 12 to 11.96; the clamp does the rest.
  EXPECT_FLOAT_EQ(c.xPos, 10);
  EXPECT_FLOAT_EQ(c.yPos, 0);  // no velocity: only the clamp pulls it back
  EXPECT_EQ(c.GetPosition(), engine::Vector2(10, 0));
}

TEST_F(DragCameraTest, InversionDecidesWhichLimitADragToTheRightMovesToward) {
  for (bool invert : {false, true}) {
    engine::World fresh{engine::WorldOptions{.consoleLog = false}};
    auto& in = fresh.CreateObject("GameEngine").Add<PlayerInput>();
    auto& object = fresh.CreateObject("DragCamera");
    object.Add<engine::Camera>().orthographic = true;
    auto& c = object.Add<GameCamera2DDrag>();
    c.invertX = invert;
    // The offset is added after the drag has moved the position, and inversion does not change its
    // sign: the view ends up at 2.005 or 1.995.
    c.xOffset = 2;
    in.dragState(PlayerInput::DragState::Camera);
    in.dragVector({100, 0});
    fresh.Step(0.1f);
    EXPECT_FLOAT_EQ(c.xPos, invert ? 0.005f : -0.005f);
    EXPECT_FLOAT_EQ(c.perspectiveOffset.x, c.xPos + 2);
  }
}

TEST_F(DragCameraTest, APerspectiveCameraIn2DShiftsItsFrustumAndStaysWhereItIs) {
  LoadSettings(true);
  auto& c = Make(false);
  ASSERT_TRUE(c.Is2D());
  auto* engineCamera = rig->Find<engine::Camera>();
  engineCamera->nearClip = 1;
  engineCamera->farClip = 100;
  // A near-plane window 4 wide and 2 high.
  engineCamera->projection(engine::Frustum(-2, 2, -1, 1, 1, 100));
  c.xOffset = 0.5f;
  c.yOffset = 0.25f;
  c.xDeceleration = c.yDeceleration = 0;
  Frame();
  // glFrustum for left -1.5, right 2.5, bottom -0.75, top 1.25, near 1, far 100.
  const float expected[4][4] = {
      {0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0.25f, 0.25f, -101.0f / 99, -1}, {0, 0, -200.0f / 99, 0}};
  for (int pass = 0; pass < 2; ++pass) {  // re-applying the offset keeps the window's size
    // Indexed by column, then row. The scales are 2 * 1 / 4 = 0.5 and 2 * 1 / 2 = 1; the shifts
    // are (2.5 - 1.5) / 4 and (1.25 - 0.75) / 2, both 0.25.
    const engine::Matrix4& m = engineCamera->projection();
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) EXPECT_NEAR(m[col][row], expected[col][row], 1e-6) << col << "," << row;
    // The offset has to be applied to the centred window each time. Added to the window already
    // shifted, it would give -1 to 3 instead of -1.5 to 2.5.
    Frame();
  }
  EXPECT_EQ(rig->transform().position(), engine::Vector3(1, 2, -10));
  EXPECT_EQ(c.GetPerspectiveOffset(), engine::Vector2(0.5f, 0.25f));
}

TEST_F(DragCameraTest, APerspectiveCameraOutside2DMovesLikeAnOrthographicOne) {
  LoadSettings(false);
  auto& c = Make(false);
  // Held by value, so a later change to the camera's projection would show in the comparison.
  const engine::Matrix4 before = rig->Find<engine::Camera>()->projection();
  c.xOffset = 3;
  Frame();
  EXPECT_EQ(rig->transform().position(), engine::Vector3(4, 2, -10));
  EXPECT_EQ(rig->Find<engine::Camera>()->projection(), before);
}

TEST_F(DragCameraTest, APointerDragPansItAndAStoppedClockGivesNoInputRatherThanInfinity) {
  auto& c = Make();
  world.CreateObject("Main").Add<framework::MainCamera>().SetGameCamera(&c);
  engine::PointerInput& pointer = world.pointer();
  pointer.MoveTo({100, 100});
  pointer.Press();
  // The first frame holds only the press; movement in the frames after it makes the drag.
  Frame();
  for (int i = 1; i <= 3; ++i) {
    pointer.MoveTo({100.0f + 10 * i, 100});
    Frame();
  }
  EXPECT_EQ(input->dragState(), PlayerInput::DragState::Camera);
  EXPECT_GT(c.deltaX, 0);  // 10 pixels in 0.1 s to the right
  EXPECT_LT(c.xPos, 0);

  world.time().timeScale(0);  // the game paused by its time scale: frame time 0
  const float delta = c.deltaX;
  for (int i = 4; i <= 6; ++i) {
    // The pointer still moves 10 pixels per frame, so a speed worked out as distance over a frame
    // time of 0 would not be finite.
    pointer.MoveTo({100.0f + 10 * i, 100});
    Frame();
    EXPECT_EQ(input->dragVector(), engine::Vector2(0, 0));
    EXPECT_EQ(c.lastInputMovement, engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(c.deltaX, delta);  // nothing to approach or decay by in no time
    EXPECT_TRUE(std::isfinite(c.xPos));
    EXPECT_TRUE(std::isfinite(rig->transform().position().x));
  }
}

// The state handler updates the cameras before the scene's player input has its frame; the
// camera still reads the drag of the frame it runs in (it once read the last frame's).
TEST_F(DragCameraTest, TheCameraReadsTheDragOfTheFrameItRunsIn) {
  framework::PersistentServices::Get(world);  // made before the scene, as in a game
  auto& c = Make();
  world.CreateObject("Main").Add<framework::MainCamera>().SetGameCamera(&c);
  engine::PointerInput& pointer = world.pointer();
  pointer.MoveTo({100, 100});
  pointer.Press();
  Frame();
  ASSERT_EQ(input->dragState(), PlayerInput::DragState::Camera);
  EXPECT_EQ(c.lastInputMovement, engine::Vector2(0, 0));
  pointer.MoveTo({108, 100});
  Frame();
  EXPECT_EQ(c.lastInputMovement, engine::Vector2(80, 0));  // 8 px in 0.1 s
  Frame();                                                 // held still
  EXPECT_EQ(c.lastInputMovement, engine::Vector2(0, 0));
  pointer.Release();
  Frame();
  EXPECT_EQ(c.lastInputMovement, engine::Vector2(0, 0));
}

TEST_F(DragCameraTest, TheCameraSystemSwitchedOffStopsTheUpdates) {
  auto& c = Make();
  Drag({100, 0});
  framework::PersistentServices::Get(world).stateHandler().SetSystem(framework::GameSystem::Camera, false);
  Frame();
  // An update would have brought the velocity to 0.5 in this frame, so 0 shows that none ran.
  EXPECT_FLOAT_EQ(c.deltaX, 0);
}

}  // namespace
}  // namespace tide
