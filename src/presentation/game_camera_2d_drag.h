#pragma once

#include <string_view>

#include "engine/vectors.h"
#include "engine/object.h"
#include "framework/camera/game_camera.h"
#include "framework/input/player_input.h"

namespace tide {

// A camera for 2D scenes that the player pans by dragging, with momentum. Each axis is free,
// locked, or limited to a range whose last 5 units brake the pan. An orthographic camera (or
// any camera when the game is not 2D) moves by the pan's view offset; a perspective camera in
// a 2D game stays put and shifts its projection instead, so its viewpoint stays fixed.
class GameCamera2DDrag : public framework::GameCamera {
 public:
  static constexpr std::string_view kTypeName = "GameCamera2DDrag";
  template <class V>
  void Fields(V& v) {
    GameCamera::Fields(v);
    v("xLock", xLock, {"Free", "Locked", "Limited"});
    v("yLock", yLock, {"Free", "Locked", "Limited"});
    v("xSpeed", xSpeed);
    v("ySpeed", ySpeed);
    v("xAcceleration", xAcceleration);
    v("xDeceleration", xDeceleration);
    v("yAcceleration", yAcceleration);
    v("yDeceleration", yDeceleration);
    v("invertX", invertX);
    v("invertY", invertY);
    v("minX", minX);
    v("maxX", maxX);
    v("minY", minY);
    v("maxY", maxY);
    v("xOffset", xOffset);
    v("yOffset", yOffset);
  }

  using AxisLock = framework::AxisLock;

  AxisLock xLock = AxisLock::Free;
  AxisLock yLock = AxisLock::Free;
  float xSpeed = 5;
  float ySpeed = 5;
  float xAcceleration = 5;
  float xDeceleration = 5;
  float yAcceleration = 5;
  float yDeceleration = 5;
  bool invertX = false;
  bool invertY = false;
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float maxY = 0;
  float xOffset = 0;
  float yOffset = 0;

  // Run-time state, not saved. The position moves by a hundredth of the velocity per frame.
  float deltaX = 0;
  float deltaY = 0;
  float xPos = 0;
  float yPos = 0;
  engine::Vector2 perspectiveOffset{0, 0};
  engine::Vector3 originalPosition{0, 0, 0};

  bool Is2D() const override { return _is2D; }
  void FrameUpdate() override;
  engine::Vector2 GetPerspectiveOffset() const override { return perspectiveOffset; }

  // Applies perspectiveOffset: moves the object, or shifts a 2D perspective camera's frustum.
  void SetProjection();
  // Later offsets are measured from the object's current world position.
  void SetOriginalPosition();
  void SetPosition(const engine::Vector2& _position) {
    xPos = _position.x;
    yPos = _position.y;
  }
  engine::Vector2 GetPosition() const { return {xPos, yPos}; }

 protected:
  void OnCreated() override;

 private:
  struct Axis {
    AxisLock lock;
    float speed, acceleration, deceleration;
    bool invert;
    float min, max;
    float& delta;
    float& position;
  };
  static void UpdateAxis(const Axis& axis, float input, float dt);
  engine::Vector2 DragInput();

  bool _is2D = false;
  engine::Handle<framework::PlayerInput> playerInput_;
};

}  // namespace tide
