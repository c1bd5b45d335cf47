/*
 * Turns camera drags into a smoothed pan. Each frame, FrameUpdate reads the drag, lets UpdateAxis
 * change each axis's velocity and position, copies the positions into perspectiveOffset, and has
 * SetProjection apply it. The offset counts from originalPosition, which OnCreated records before
 * any update.
 */
#include "presentation/game_camera_2d_drag.h"

#include <cmath>

#include "engine/time.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"

namespace tide {

using engine::Lerp;
using framework::PlayerInput;

void GameCamera2DDrag::OnCreated() {
  isDragControlled = true;
  targetIsPlayer = false;
  SetOriginalPosition();
  // Only settings the game has loaded say whether it is 2D; without them it is not.
  if (auto references = framework::References::Find(world()))
    if (auto settings =
            std::dynamic_pointer_cast<framework::Settings>(references->slot(framework::ManagerKind::Settings)))
      _is2D = settings->is2D;
  GameCamera::OnCreated();
}

void GameCamera2DDrag::SetOriginalPosition() { originalPosition = sceneObject().transform().position(); }

// Outside normal play, or when the drag is not a camera drag, the result is zero, so the pan
// coasts to rest through the deceleration instead of stopping dead. The player input is looked for
// in this scene first, then in the whole world, and again once the kept handle is empty.
engine::Vector2 GameCamera2DDrag::DragInput() {
  auto& state = framework::PersistentServices::Get(world()).stateHandler();
  if (state.gameState() != framework::GameState::Normal) return {0, 0};
  if (!playerInput_) {
    PlayerInput* found = scene().FindComponent<PlayerInput>();
    playerInput_ = engine::Handle<PlayerInput>(found ? found : world().FindComponent<PlayerInput>());
  }
  PlayerInput* input = playerInput_.get();
  // The state handler updates the cameras before the scene's player input has had its frame.
  if (input && input->isLive()) input->UpdateInput();
  if (!input || input->dragState() != PlayerInput::DragState::Camera) return {0, 0};
  return input->dragVector();
}

// The drag's size sets both the target velocity and how fast it is approached. With speed 5,
// acceleration 5, dt 0.02 and input 5, the target is 0.025 and the weight 0.5, so from rest delta
// becomes 0.0125 and the position moves by -0.000125.
void GameCamera2DDrag::UpdateAxis(const Axis& axis, float input, float dt) {
  if (axis.lock == AxisLock::Locked) return;
  float& delta = axis.delta;
  const float magnitude = std::fabs(input);
  if (input > 0) {
    delta = Lerp(delta, magnitude / 1000 * axis.speed, axis.acceleration * dt * magnitude);
  } else if (input < 0) {
    delta = Lerp(delta, -(magnitude / 1000) * axis.speed, axis.acceleration * dt * magnitude);
  } else {
    delta = Lerp(delta, 0, axis.deceleration * dt);
  }
  // Unless inverted, a positive drag lowers the position, so the view moves against the drag.
  auto stepOf = [&] { return axis.invert ? delta / 100 : -delta / 100; };
  float step = stepOf();
  if (axis.lock == AxisLock::Limited) {
    // The last 5 units before a limit brake the pan; beyond the limit the factor turns negative.
    if (step > 0) {
      const float room = axis.max - axis.position;
      // Scales the velocity itself, so the braking carries into later frames: 2 units from the
      // limit, delta drops to 0.4 of its value. The step must then be worked out again.
      if (room < 5) delta *= room / 5;
    } else if (step < 0) {
      const float room = axis.position - axis.min;
      if (room < 5) delta *= room / 5;
    }
    step = stepOf();
  }
  axis.position += step;
  // This also brings back a position that SetPosition put outside the range.
  if (axis.lock == AxisLock::Limited) {
    if (axis.position < axis.min) {
      axis.position = axis.min;
    } else if (axis.position > axis.max) {
      axis.position = axis.max;
    }
  }
}

void GameCamera2DDrag::FrameUpdate() {
  const engine::Vector2 input = DragInput();
  lastInputMovement = input;
  const float dt = world().time().frameTime();
  UpdateAxis(Axis{xLock, xSpeed, xAcceleration, xDeceleration, invertX, minX, maxX, deltaX, xPos}, input.x, dt);
  UpdateAxis(Axis{yLock, ySpeed, yAcceleration, yDeceleration, invertY, minY, maxY, deltaY, yPos}, input.y, dt);
  // A locked axis keeps the offset it already has; neither its position nor its xOffset or yOffset
  // is applied.
  if (xLock != AxisLock::Locked) perspectiveOffset.x = xPos + xOffset;
  if (yLock != AxisLock::Locked) perspectiveOffset.y = yPos + yOffset;
  SetProjection();
}

// Both branches start from the whole offset, not a change, so repeated calls do not add up. The
// object keeps its original z. In a 2D game without a camera, nothing happens.
void GameCamera2DDrag::SetProjection() {
  engine::Camera* cam = camera();
  if (!_is2D || (cam && cam->orthographic)) {
    sceneObject().transform().position(engine::Vector3(originalPosition.x + perspectiveOffset.x,
                                                       originalPosition.y + perspectiveOffset.y, originalPosition.z));
  } else if (cam) {
    cam->projection(framework::MainCamera::VanishingPointProjection(*cam, perspectiveOffset));
  }
}

}  // namespace tide
