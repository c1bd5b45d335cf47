/*
 * Drives PlayerInput with a simulated pointer and checks the drag state and drag vector it
 * reports. The tests share a world holding the input, the main camera and a drag-controlled game
 * camera; they press or move the pointer, then step a frame or call UpdateDragState, and read the
 * result.
 */
#include "framework/input/player_input.h"

#include "engine/input/pointer_input.h"
#include "engine/time.h"
#include "framework/camera/main_camera.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework_fixture.h"

namespace tide::framework::testing {
namespace {

struct PlayerInputTest : FrameworkTest {
  PlayerInput& input = world.CreateObject("GameEngine").Add<PlayerInput>();
  MainCamera& main = world.CreateObject("Main").Add<MainCamera>();
  GameCamera& camera = world.CreateObject("Drag").Add<GameCamera>();
  engine::PointerInput& pointer = world.pointer();
  PlayerInputTest() {
    camera.isDragControlled = true;
    main.SetGameCamera(&camera);
  }
};

TEST_F(PlayerInputTest, ACameraDragMeasuresThePointerInPixelsPerSecond) {
  pointer.MoveTo({100, 100});
  pointer.Press();
  Step(1, 0.1f);
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::Camera);
  // A move of (10, -5) over a 0.1 s frame gives (10, -5) / 0.1 = (100, -50).
  pointer.MoveTo({110, 95});
  Step(1, 0.1f);
  EXPECT_NEAR(input.dragVector().x, 100, 1e-3);
  EXPECT_NEAR(input.dragVector().y, -50, 1e-3);
  Step(1, 0.1f);  // held still
  EXPECT_EQ(input.dragVector(), engine::Vector2(0, 0));
  pointer.Release();
  Step(1, 0.1f);
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::None);
}

TEST_F(PlayerInputTest, WithTheGamePausedByItsTimeScaleTheDragVectorIsZero) {
  pointer.Press();
  Step(1, 0.1f);
  world.time().timeScale(0);
  // The scaled frame time is 0, so there is no duration to divide the movement by; the drag state
  // itself stays.
  pointer.MoveTo({50, 0});
  Step(1, 0.1f);
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::Camera);
  EXPECT_EQ(input.dragVector(), engine::Vector2(0, 0));
}

TEST_F(PlayerInputTest, TheDragStateFollowsWhatThePressIsAbout) {
  auto& inventory = services().runtimeInventory();
  inventory.Add(3);
  pointer.Press();
  // The press is held through the next cases. The camera still allows dragging, so a selected
  // item, and then an object under the pointer, must take precedence over it.
  inventory.SelectItemByID(3);
  input.UpdateDragState();
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::Inventory);
  inventory.SetNull();
  auto& button = world.CreateObject("Button");
  pointer.PointAt(&button);
  input.UpdateDragState();
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::Menu);
  pointer.PointAt(nullptr);
  camera.isDragControlled = false;
  input.UpdateDragState();
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::None);
  pointer.Release();
  camera.isDragControlled = true;
  input.UpdateDragState();
  EXPECT_EQ(input.dragState(), PlayerInput::DragState::None);
}

}  // namespace
}  // namespace tide::framework::testing
