#include "play/scene_input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "framework/camera/main_camera.h"
#include "framework/input/clickable.h"
#include "framework/input/player_input.h"

namespace tide::play {

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

// What a click would use: the hotspot, a menu link, a conversation, a list. A box only dragged
// (the examine button) is left to the pointer.
bool Usable(const SceneObject& object) {
  if (object.destroyPending()) return false;
  for (const auto& component : object.components())
    if (!component->destroyPending() && dynamic_cast<const framework::Clickable*>(component.get())) return true;
  return false;
}

Rect Union(const Rect& a, const Rect& b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return Rect{left, top, right - left, bottom - top};
}

Vector2 Middle(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A stick's value as a recording keeps it, inside the dead zone none.
float Counted(float value) {
  const float hundredths = std::round(value * 100) / 100;
  return std::fabs(hundredths) < PadCursor::kDeadZone ? 0.0f : hundredths;
}

std::string Number(float value) { return fmt::format("{}", value); }
// The cursor's pixel: the nearest, so that steps of whole pixels a frame stay whole however
// the frame's time rounds.
long Pixel(float value) { return std::lround(value); }
std::string PixelText(float value) { return fmt::format("{}", Pixel(value)); }

}  // namespace

std::vector<SceneTarget> UsableOnScreen(const engine::DrawList& list) {
  std::vector<SceneTarget> targets;
  for (const engine::DrawItem& item : list.items) {
    SceneObject* object = item.object.get();
    if (!object || !Usable(*object)) continue;
    auto known =
        std::find_if(targets.begin(), targets.end(), [object](const SceneTarget& t) { return t.object == object; });
    if (known == targets.end())
      targets.push_back({object, item.rect});
    else
      known->rect = Union(known->rect, item.rect);
  }
  const float width = list.view.screenWidth, height = list.view.screenHeight;
  std::erase_if(targets, [&](const SceneTarget& t) {
    const Vector2 m = Middle(t.rect);
    return !(m.x >= 0 && m.x < width && m.y >= 0 && m.y < height);
  });
  std::stable_sort(targets.begin(), targets.end(), [](const SceneTarget& a, const SceneTarget& b) {
    const Vector2 ma = Middle(a.rect), mb = Middle(b.rect);
    return ma.x != mb.x ? ma.x < mb.x : ma.y < mb.y;
  });
  return targets;
}

SceneObject* SceneFocus::Move(const engine::DrawList& list, int step) {
  const std::vector<SceneTarget> targets = UsableOnScreen(list);
  if (targets.empty()) {
    focus_.reset();
    return nullptr;
  }
  const auto n = static_cast<int>(targets.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (targets[i].object == focus_.get()) at = i;
  const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  focus_ = engine::Handle<SceneObject>(*targets[next].object);
  return targets[next].object;
}

std::optional<SceneTarget> SceneFocus::Focused(const engine::DrawList& list) const {
  if (!focus_) return std::nullopt;
  for (const SceneTarget& target : UsableOnScreen(list))
    if (target.object == focus_.get()) return target;
  return std::nullopt;
}

bool HoldPan(engine::World& world, const Vector2& pan) {
  const auto* main = world.FindComponent<framework::MainCamera>();
  const framework::GameCamera* camera = main ? main->activeCamera() : nullptr;
  if (!camera || !camera->isDragControlled) return false;
  // The player input the camera reads its drag from: its own scene's, else any.
  auto* input = camera->scene().FindComponent<framework::PlayerInput>();
  if (!input) input = world.FindComponent<framework::PlayerInput>();
  if (!input) return false;
  const bool held = pan.x != 0 || pan.y != 0;
  // A drag shows what lies the other way: a pan to the right is a drag to the left.
  input->dragState(held ? framework::PlayerInput::DragState::Camera : framework::PlayerInput::DragState::None);
  input->dragVector(Vector2{-pan.x, -pan.y} * kPanDragSpeed);
  return true;
}

std::vector<std::vector<std::string>> PadCursor::Frame(const OrvJoypadState& pad, bool menuShows, float seconds,
                                                       float screenWidth, float screenHeight) {
  std::vector<std::vector<std::string>> events;
  const bool menu = menuShows || menuBefore_;
  menuBefore_ = menuShows;
  // A press the cursor made ends when A goes up, menu or not.
  if (pressed_ && !pad.buttonA.state) {
    events.push_back({"release"});
    pressed_ = false;
  }

  Vector2 pan{Counted(pad.rightThumbStickX), Counted(pad.rightThumbStickY)};
  if (pad.leftShoulder.state != pad.rightShoulder.state) pan = {pad.rightShoulder.state ? 1.0f : -1.0f, 0};
  if (menu) pan = {0, 0};
  if (pan.x != pan_.x || pan.y != pan_.y) {
    events.push_back({"pan", Number(pan.x), Number(pan.y)});
    pan_ = pan;
  }
  if (menu) return events;

  // The d-pad moves it at full speed; without it, the left stick as far as it is pushed.
  Vector2 move{static_cast<float>(pad.dPadEast.state) - static_cast<float>(pad.dPadWest.state),
               static_cast<float>(pad.dPadSouth.state) - static_cast<float>(pad.dPadNorth.state)};
  if (move.x == 0 && move.y == 0) move = {Counted(pad.leftThumbStickX), Counted(pad.leftThumbStickY)};
  if (move.x != 0 || move.y != 0) {
    if (!placed_) at_ = {screenWidth / 2, screenHeight / 2};
    const bool wasShown = shown_;
    const Vector2 before = at_;
    placed_ = shown_ = true;
    at_ = at_ + move * (kSpeed * seconds);
    at_.x = std::clamp(at_.x, 0.0f, screenWidth - 1);
    at_.y = std::clamp(at_.y, 0.0f, screenHeight - 1);
    if (!wasShown || Pixel(at_.x) != Pixel(before.x) || Pixel(at_.y) != Pixel(before.y))
      events.push_back({"move", PixelText(at_.x), PixelText(at_.y)});
  }
  if (shown_ && pad.buttonA.WasPressed()) {
    events.push_back({"press", PixelText(at_.x), PixelText(at_.y)});
    pressed_ = true;
  }
  return events;
}

}  // namespace tide::play
