#include "play_window/player_interface.h"

#include <string>

#include "engine/input/pointer_input.h"
#include "engine/world.h"
#include "framework/characters/subtitles.h"
#include "framework/input/hover.h"
#include "framework/menus/pause_menu.h"
#include "play/session.h"
#include "play/speech_input.h"
#include "window/game_window.h"
#include "window/window_gui.h"

namespace tide::play {

namespace {

std::string Coordinate(float value) { return std::to_string(static_cast<int>(value)); }

}  // namespace

PlayerInterface::PlayerInterface(engine::World& world, Session& session, window::GameWindow& window)
    : world_(world), session_(session), window_(window), hud_(world) {
  window_.interfaceLayer = [this] { hud_.Draw(window_.gui()); };
}

PlayerInterface::~PlayerInterface() { window_.interfaceLayer = nullptr; }

void PlayerInterface::Skip() { session_.Enter(TimelineEvent{session_.frame(), {"skip"}}, InputFrom::Window); }

bool PlayerInterface::TakePointer(engine::PointerAction action, const engine::Vector2& at,
                                  engine::PointerButton button) {
  // The right button's press puts back the item held, as the session's "press X Y right".
  if (button == engine::PointerButton::Secondary) {
    if (action == engine::PointerAction::Press)
      session_.Enter(TimelineEvent{session_.frame(), {"press", Coordinate(at.x), Coordinate(at.y), "right"}},
                     InputFrom::Window);
    return true;
  }
  if (button != engine::PointerButton::Primary) return true;
  hud_.PointerAt(at);
  // A finger lifted leaves no pointer behind to label things under.
  if (action == engine::PointerAction::Release && world_.pointer().touchCount() > 0) hud_.PointerGone();
  if (skipping_) {
    if (action == engine::PointerAction::Release) skipping_ = false;
    return true;
  }
  if (action != engine::PointerAction::Press || !LineSkippable(world_)) return false;
  if (window_.gui() && window_.gui()->OverButton(at.x, at.y)) return false;
  if (!PressSkipsLine(world_, session_.drawList(), at)) return false;
  skipping_ = true;
  Skip();
  return true;
}

bool PlayerInterface::TakeKey(int key) {
  if (key != '.' || !LineSkippable(world_)) return false;
  Skip();
  return true;
}

void PlayerInterface::FrameDrawn() {
  // The pointer as the game has it: moved by the window, or by whatever else enters pointer
  // input through the session (a gamepad's cursor, a replay), once it has moved at all.
  const engine::Vector2 at = world_.pointer().position();
  if (at.x != gamePointer_.x || at.y != gamePointer_.y) {
    gamePointer_ = at;
    hud_.PointerAt(at);
  }
  hud_.Update(session_.drawList(), window_.gui());
  hud_.ApplyCursor();
}

}  // namespace tide::play
