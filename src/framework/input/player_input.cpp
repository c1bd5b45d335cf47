/*
 * Turns the pointer's position into a drag state and a drag speed, worked out once a frame. A new
 * press fixes the kind of drag, later frames measure movement from the last position, and release
 * clears both.
 */
#include "framework/input/player_input.h"

#include "engine/input/pointer_input.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

namespace {
bool PointerDown(engine::PointerInput& pointer) { return pointer.mouseHeld() || pointer.touchCount() > 0; }
}  // namespace

void PlayerInput::UpdateDragState() {
  engine::PointerInput& pointer = world().pointer();
  const MainCamera* main = world().FindComponent<MainCamera>();
  const GameCamera* active = main ? main->activeCamera() : nullptr;
  // The order decides ties: a selected inventory item wins over an interface object, which wins
  // over the camera.
  if (!PointerDown(pointer)) {
    dragState_ = DragState::None;
  } else if (PersistentServices::Get(world()).runtimeInventory().selectedItemID() >= 0) {
    dragState_ = DragState::Inventory;
  } else if (pointer.over()) {
    dragState_ = DragState::Menu;
  } else if (active && active->isDragControlled) {
    dragState_ = DragState::Camera;
  } else {
    dragState_ = DragState::None;
  }
  if (dragState_ != DragState::Camera) dragVector_ = {0, 0};
}

void PlayerInput::UpdateInput() {
  const long frame = world().time().frameNumber();
  // A second pass in the same frame would measure from the position just stored and turn the drag
  // vector to zero.
  if (frame == updatedFrame_) return;
  updatedFrame_ = frame;
  engine::PointerInput& pointer = world().pointer();
  const bool down = PointerDown(pointer);
  if (down && !pointerWasDown_) {
    followingPointer_ = true;
    // Starting from the press position makes the first frame's movement zero instead of a jump
    // from the last drag.
    lastPointer_ = pointer.position();
    UpdateDragState();
  }
  pointerWasDown_ = down;
  if (!followingPointer_) return;
  if (!down) {
    followingPointer_ = false;
    dragState_ = DragState::None;
    dragVector_ = {0, 0};
    return;
  }
  // With the game paused by its time scale the frame time is 0: the drag moves nothing rather
  // than dividing by zero.
  const float dt = world().time().frameTime();
  const engine::Vector2 at = pointer.position();
  // Moving 6 pixels in 0.02 seconds gives 300 pixels per second.
  dragVector_ = dragState_ == DragState::Camera && dt > 0 ? (at - lastPointer_) / dt : engine::Vector2{0, 0};
  // Stored even when the frame time is 0, so movement made during a pause is not added afterwards.
  lastPointer_ = at;
}

}  // namespace tide::framework
