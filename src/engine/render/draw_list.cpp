#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/world.h"

namespace tide::engine {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// A sprite is left out once the pointer could not see any of it: its centre is further from
// the screen than half its diagonal.
bool OffScreen(const Rect& rect, float width, float height) {
  const float reach = 0.5f * std::sqrt(rect.width * rect.width + rect.height * rect.height);
  const float cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
  return cx + reach < 0 || cy + reach < 0 || cx - reach > width || cy - reach > height;
}

}  // namespace

Matrix4 ViewProjectionOf(const Camera& camera) {
  const Matrix4 forwardToProjection = glm::scale(Matrix4(1), Vector3(1, 1, -1));
  return camera.ViewingProjection() * forwardToProjection * camera.sceneObject().transform().worldToLocal();
}

SceneObject* DrawList::ObjectAt(const Vector2& point, const TakesPointer& takes) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    SceneObject* object = it->object.get();
    if (!object || object->destroyPending()) continue;
    if (takes ? !takes(*object) : !object->Find<PointerReceiver>()) continue;
    const Rect& r = it->rect;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    float dx = point.x - cx, dy = point.y - cy;
    if (it->angle != 0) {
      const float a = -it->angle / kDegreesPerRadian;
      const float c = std::cos(a), s = std::sin(a);
      const float rx = dx * c - dy * s, ry = dx * s + dy * c;
      dx = rx;
      dy = ry;
    }
    if (std::abs(dx) <= r.width / 2 && std::abs(dy) <= r.height / 2) return object;
  }
  return nullptr;
}

const DrawItem* DrawList::Find(const SceneObject& object) const {
  for (const auto& item : items)
    if (item.object.get() == &object) return &item;
  return nullptr;
}

void DrawListBuilder::Collect(const SceneObject& object) {
  // A switched-off object hides everything below it; one being destroyed is gone already.
  if (!object.switchedOn() || object.destroyPending()) return;
  for (const auto& component : object.components()) {
    if (component->destroyPending()) continue;
    if (auto* sprite = component->As<SpriteRenderer>()) {
      sprites_.push_back(sprite);
    } else if (auto* source = component->As<DrawSource>()) {
      sources_.push_back(source);
    } else if (component->As<PointerRegion>()) {
      regions_.push_back(component.get());
    }
  }
  for (const auto& child : object.children()) Collect(*child);
}

DrawView ViewThrough(const Camera* camera, float screenWidth, float screenHeight) {
  DrawView view;
  view.screenWidth = screenWidth;
  view.screenHeight = screenHeight;
  view.viewProjection = camera ? ViewProjectionOf(*camera) : Matrix4(1);
  // The shift an off-centre frustum gives every point: -P[2][0] and -P[2][1] in clip units.
  if (camera && !camera->orthographic) {
    const Matrix4& p = camera->projection();
    view.projectionShift = {-p[2][0] * screenWidth / 2, p[2][1] * screenHeight / 2};
  }
  return view;
}

void DrawListBuilder::EndScene(const Camera* camera, float width, float height) {
  if (!seen_.empty() && seen_.back().camera == camera) {
    seen_.back().spritesEnd = sprites_.size();
    seen_.back().sourcesEnd = sources_.size();
    seen_.back().regionsEnd = regions_.size();
    return;
  }
  Seen seen{camera, ViewThrough(camera, width, height), {}, {}, sprites_.size(), sources_.size(), regions_.size()};
  if (camera) {
    const Transform& eye = camera->sceneObject().transform();
    seen.eyeAt = eye.position();
    seen.eyeForward = eye.forward();
  }
  seen_.push_back(seen);
}

void DrawListBuilder::Build(World& world, const Camera* camera, DrawList& out, CameraOfScene cameraOf) {
  out.items.clear();
  const float w = static_cast<float>(world.screen().width), h = static_cast<float>(world.screen().height);
  out.view = ViewThrough(camera, w, h);

  // One walk over the scenes finds both the sprites and the draw sources: the open scenes'
  // sprites first, then the kept-across-loads scene's, which are drawn over them when equal.
  // Each scene's run of them is kept with the camera it is seen through.
  sprites_.clear();
  sources_.clear();
  regions_.clear();
  seen_.clear();
  const Scene* active = world.activeScene();
  for (const auto& scene : world.scenes()) {
    for (const auto& root : scene->roots()) Collect(*root);
    const Camera* own = cameraOf && scene.get() != active ? cameraOf(*scene) : nullptr;
    EndScene(own ? own : camera, w, h);
  }
  for (const auto& root : world.persistentScene().roots()) Collect(*root);
  EndScene(camera, w, h);

  size_t from = 0;
  for (const Seen& seen : seen_)
    for (; from < seen.sourcesEnd; ++from) {
      const DrawSource* source = sources_[from];
      const auto* component = dynamic_cast<const Component*>(source);
      if (component && (!component->enabled() || component->destroyPending())) continue;
      source->AddDrawItems(seen.view, out.items);
    }

  // A box in an object's space on the screen as `seen` shows it: false when behind its camera
  // or off screen.
  auto place = [w, h](const Seen& seen, const SceneObject& object, Vector2 offset, Vector2 size, DrawItem& item,
                      bool& mirrored) {
    const Matrix4 toWorld = object.transform().localToWorld();
    const Matrix4 toClip = seen.view.viewProjection * toWorld;
    const float hx = size.x / 2, hy = size.y / 2;
    const Vector4 centre = toClip[3] + toClip[0] * offset.x + toClip[1] * offset.y;
    const Vector4 c00 = centre - toClip[0] * hx - toClip[1] * hy;
    const Vector4 c10 = centre + toClip[0] * hx - toClip[1] * hy;
    const Vector4 c01 = centre - toClip[0] * hx + toClip[1] * hy;
    if (c00.w <= 0 || c10.w <= 0 || c01.w <= 0) return false;  // behind the camera
    auto toScreen = [w, h](const Vector4& c) {
      return Vector2((c.x / c.w + 1) * 0.5f * w, (1 - c.y / c.w) * 0.5f * h);
    };
    const Vector2 p00 = toScreen(c00), p10 = toScreen(c10), p01 = toScreen(c01);
    const Vector2 across = p10 - p00, upward = p01 - p00;
    const float width = glm::length(across), height = glm::length(upward);
    const Vector2 middle = (p10 + p01) * 0.5f;
    item.rect = Rect{middle.x - width / 2, middle.y - height / 2, width, height};
    if (OffScreen(item.rect, w, h)) return false;
    // On screen y grows downward, so the angle of the bottom edge is clockwise.
    item.angle = (across.x == 0 && across.y == 0) ? 0 : std::atan2(across.y, across.x) * kDegreesPerRadian;
    // A mirrored placement (a negative scale) turns the top edge to the other side.
    mirrored = across.x * upward.y - across.y * upward.x > 0;
    if (mirrored) item.angle += 180;
    if (item.angle > 180) item.angle -= 360;
    item.depth = glm::dot(Vector3(toWorld[3]) - seen.eyeAt, seen.eyeForward);
    item.object = Handle<SceneObject>(const_cast<SceneObject*>(&object));
    return true;
  };
  from = 0;
  for (const Seen& seen : seen_) {
    if (!seen.camera) from = seen.regionsEnd;  // nothing of the scene is seen
    for (; from < seen.regionsEnd; ++from) {
      const Component* component = regions_[from];
      const SceneObject& object = component->sceneObject();
      Vector2 centre, size;
      if (!component->enabled() || object.destroyPending()) continue;
      if (!dynamic_cast<const PointerRegion*>(component)->Region(centre, size) || size.x <= 0 || size.y <= 0) continue;
      DrawItem item;
      bool mirrored = false;
      if (!place(seen, object, centre, size, item, mirrored)) continue;
      item.regionOnly = true;
      item.colour.a = 0;
      // Sorted with what its object draws.
      if (const SpriteRenderer* own = object.Find<SpriteRenderer>()) {
        item.layer = own->sortingLayer;
        item.order = own->sortingOrder;
      }
      out.items.push_back(item);
    }
  }
  from = 0;
  for (const Seen& seen : seen_) {
    if (!seen.camera) from = seen.spritesEnd;
    for (; from < seen.spritesEnd; ++from) {
      const SpriteRenderer* sprite = sprites_[from];
      if (!sprite->enabled() || sprite->colour.a <= 0) continue;
      const SceneObject& object = sprite->sceneObject();
      if (object.destroyPending()) continue;
      DrawItem item;
      bool mirrored = false;
      if (!place(seen, object, sprite->offset, sprite->spriteSize, item, mirrored)) continue;
      item.texture = sprite->sprite.get();
      item.colour = sprite->colour;
      item.flipX = sprite->flipX != mirrored;
      item.flipY = sprite->flipY;
      item.layer = sprite->sortingLayer;
      item.order = sprite->sortingOrder;
      out.items.push_back(std::move(item));  // a handle copied is a count changed, and changed back
    }
  }

  // Back to front, the order of adding kept among equals. Sorting small keys and moving each
  // item once costs far less than sorting the items themselves.
  keys_.clear();
  for (size_t i = 0; i < out.items.size(); ++i)
    keys_.push_back(KeyOf(out.items[i], static_cast<std::uint32_t>(i)));
  if (!SortKeys()) return;
  sorted_.clear();
  for (const Key& key : keys_) sorted_.push_back(std::move(out.items[key.index]));
  out.items.swap(sorted_);
}

DrawListBuilder::Key DrawListBuilder::KeyOf(const DrawItem& item, std::uint32_t index) {
  // Each part as an unsigned number that orders as the part should: layers and orders upward,
  // depths downward (the farther first), the two zeros as one.
  const float depth = item.depth == 0 ? 0.0f : item.depth;
  std::uint32_t bits;
  std::memcpy(&bits, &depth, sizeof bits);  // std::bit_cast, which emscripten's C++ library lacks
  const std::uint32_t upward = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
  return Key{static_cast<std::uint32_t>(item.layer) ^ 0x80000000u, static_cast<std::uint32_t>(item.order) ^ 0x80000000u,
             ~upward, index};
}

bool DrawListBuilder::SortKeys() {
  // A sort by byte, least significant first, each pass keeping the order of the one before (so
  // equals stay in the order they were added): linear in the items. Only the bytes in which the
  // keys differ are counted and passed over (most scenes differ in a few orders and nothing else).
  if (keys_.size() < 2) return false;
  const Key& first = keys_.front();
  std::uint32_t differ[3] = {0, 0, 0};  // depth, order, layer: the bits in which some key differs from the first
  for (const Key& key : keys_) {
    differ[0] |= key.depth ^ first.depth;
    differ[1] |= key.order ^ first.order;
    differ[2] |= key.layer ^ first.layer;
  }
  auto partOf = [](const Key& key, int part) { return part == 0 ? key.depth : (part == 1 ? key.order : key.layer); };
  bool moved = false;
  for (int part = 0; part < 3; ++part)
    for (int shift = 0; shift < 32; shift += 8) {
      if (((differ[part] >> shift) & 0xFFu) == 0) continue;
      std::array<std::uint32_t, 256> count{};
      for (const Key& key : keys_) ++count[(partOf(key, part) >> shift) & 0xFFu];
      std::uint32_t at = 0;
      for (auto& c : count) at += std::exchange(c, at);
      spareKeys_.resize(keys_.size());
      for (const Key& key : keys_) spareKeys_[count[(partOf(key, part) >> shift) & 0xFFu]++] = key;
      keys_.swap(spareKeys_);
      moved = true;
    }
  if (!moved) return false;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].index != i) return true;
  return false;  // already in order
}

}  // namespace tide::engine
