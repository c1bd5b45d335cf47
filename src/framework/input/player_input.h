#pragma once

#include <string_view>

#include "engine/vectors.h"
#include "framework/services/scene_service.h"
#include "framework/settings/settings.h"

namespace tide::framework {

// The player's pointer, keys and drags as the framework reads them.
class PlayerInput : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "PlayerInput";
  template <class V>
  void Fields(V& v) {
    v("canKeyboardControlMenusDuringGameplay", canKeyboardControlMenusDuringGameplay);
  }

  // What a drag in progress is doing.
  enum class DragState { None, Camera, Inventory, Menu, Moveable };

  DragState dragState() const { return dragState_; }
  void dragState(DragState state) { dragState_ = state; }
  // During a camera drag: the pointer's movement since the previous frame over the frame time,
  // in screen pixels per second; (0, 0) otherwise.
  engine::Vector2 dragVector() const { return dragVector_; }
  void dragVector(const engine::Vector2& vector) { dragVector_ = vector; }

  // Works the drag state out again from the pointer: none without a pointer down; with an
  // inventory item selected an inventory drag; over an interface object a menu drag; while the
  // active game camera is drag-controlled a camera drag.
  void UpdateDragState();

  // Works out this frame's drag from the pointer, once a frame. A reader that runs before this
  // component in the frame (the state handler's camera update, a shared service made before the
  // scene) asks for it first, so that it reads the vector of the frame it runs in.
  void UpdateInput();

  // Lets the keyboard or a gamepad drive menus while the game plays.
  bool canKeyboardControlMenusDuringGameplay = false;

  // Sets the cursor lock up again for a movement method (first person locks it).
  void InitialiseCursorLock(MovementMethod method) {
    cursorLockMethod_ = method;
    cursorIsLocked_ = method == MovementMethod::FirstPerson;
    ++cursorLockInitialisations_;
  }
  bool cursorIsLocked() const { return cursorIsLocked_; }
  MovementMethod cursorLockMethod() const { return cursorLockMethod_; }
  int cursorLockInitialisations() const { return cursorLockInitialisations_; }

 protected:
  // Follows the pointer while a press it saw is down: the drag vector of a camera drag is the
  // movement since the last frame over the frame time.
  void OnFrame() override { UpdateInput(); }

 private:
  DragState dragState_ = DragState::None;
  engine::Vector2 dragVector_{0, 0};
  MovementMethod cursorLockMethod_ = MovementMethod::PointAndClick;
  bool cursorIsLocked_ = false;
  int cursorLockInitialisations_ = 0;
  bool pointerWasDown_ = false;
  bool followingPointer_ = false;  // a press began here; set state and vector are otherwise left alone
  engine::Vector2 lastPointer_{0, 0};
  long updatedFrame_ = -1;
};

}  // namespace tide::framework
