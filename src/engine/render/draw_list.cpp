#include "engine/render/draw_list.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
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

// The object's placement in the world. Transform::localToWorld makes its own part as
// translation * rotation * scale, three products of whole matrices, most of whose terms are
// zeros; here each column is made from its one term that is not. For finite values the two
// differ at most in the sign of a zero in the first three columns: nothing drawn can tell, as
// such a zero reaches the screen only through "x / w + 1" and the depth reads the last column,
// which is the same (the translation's "+ 0" turns a -0 into a +0 there as it does here).
Matrix4 ToWorld(const SceneObject& object) {
  const Transform& transform = object.transform();
  const Matrix4 rotation = glm::mat4_cast(transform.localRotation);
  const Vector3& at = transform.localPosition;
  Matrix4 local;
  local[0] = rotation[0] * transform.localScale.x;
  local[1] = rotation[1] * transform.localScale.y;
  local[2] = rotation[2] * transform.localScale.z;
  local[3] = Vector4(at.x + 0.0f, at.y + 0.0f, at.z + 0.0f, 1);
  const SceneObject* parent = object.parent();
  return parent ? parent->transform().localToWorld() * local : local;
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

bool DrawListBuilder::Place(const Eye& eye, const SceneObject& object, Vector2 offset, Vector2 size, DrawItem& item,
                            bool& mirrored) {
  const Matrix4 toWorld = ToWorld(object);
  const Matrix4 toClip = eye.viewProjection * toWorld;
  const float hx = size.x / 2, hy = size.y / 2;
  // With no offset the centre is the object's own point: adding the zero terms could only turn a
  // -0 into a +0, which the screen's "+ 1" below takes away anyway.
  const Vector4 centre =
      offset.x == 0 && offset.y == 0 ? toClip[3] : toClip[3] + toClip[0] * offset.x + toClip[1] * offset.y;
  const Vector4 c00 = centre - toClip[0] * hx - toClip[1] * hy;
  const Vector4 c10 = centre + toClip[0] * hx - toClip[1] * hy;
  const Vector4 c01 = centre - toClip[0] * hx + toClip[1] * hy;
  if (c00.w <= 0 || c10.w <= 0 || c01.w <= 0) return false;  // behind the camera
  const float w = eye.width, h = eye.height;
  auto toScreen = [w, h](const Vector4& c) { return Vector2((c.x / c.w + 1) * 0.5f * w, (1 - c.y / c.w) * 0.5f * h); };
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
  item.depth = glm::dot(Vector3(toWorld[3]) - eye.at, eye.forward);
  // A place kept from the last build mostly holds this object's handle already.
  if (item.object.get() != &object) item.object = Handle<SceneObject>(const_cast<SceneObject*>(&object));
  return true;
}

void DrawListBuilder::AddSprite(const SpriteRenderer& sprite, const SceneObject& object) {
  if (!sprite.enabled() || sprite.colour.a <= 0) return;
  // While predicting, straight into the place this sprite's item took in the last build (no
  // other item of this build goes there); if its key turns out to differ, it is taken back with
  // the others.
  const size_t added = lastFront_ + placed_;
  if (predicting_ && added >= lastKeys_.size()) StopPredicting();
  DrawItem& item = predicting_ ? (*out_)[lastPlace_[added]] : sprites_.emplace_back();
  bool mirrored = false;
  if (!Place(*eye_, object, sprite.offset, sprite.spriteSize, item, mirrored)) {
    if (!predicting_) sprites_.pop_back();
    return;  // a place written in part is written whole by the next sprite, or the build goes plain
  }
  item.texture = sprite.sprite.get();
  item.colour = sprite.colour;
  item.flipX = sprite.flipX != mirrored;
  item.flipY = sprite.flipY;
  item.layer = sprite.sortingLayer;
  item.order = sprite.sortingOrder;
  item.regionOnly = false;
  ++placed_;
  if (predicting_ && !KeyOf(item, 0).SamePlace(lastKeys_[added])) StopPredicting();
}

void DrawListBuilder::StopPredicting() {
  predicting_ = false;
  for (size_t i = 0; i < placed_; ++i) sprites_.push_back(std::move((*out_)[lastPlace_[lastFront_ + i]]));
}

void DrawListBuilder::CollectRoots(const std::vector<Pooled<SceneObject>>& roots) {
  // A scene of many objects does not fit the cache: each root's first component is asked for a
  // few roots ahead (the roots a few more ahead, to read where it is), so that the walk does not
  // wait for each in turn.
  constexpr size_t kAhead = 8;
  const size_t count = roots.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 2 * kAhead < count) __builtin_prefetch(roots[i + 2 * kAhead].get());
    if (i + kAhead < count)
      if (const auto& ahead = roots[i + kAhead]->components(); !ahead.empty()) __builtin_prefetch(ahead[0].get());
    Collect(*roots[i]);
  }
}

void DrawListBuilder::Collect(const SceneObject& object) {
  // A switched-off object hides everything below it; one being destroyed is gone already.
  if (!object.switchedOn() || object.destroyPending()) return;
  for (const auto& component : object.components()) {
    if (component->destroyPending()) continue;
    if (auto* sprite = component->As<SpriteRenderer>()) {
      if (eye_) AddSprite(*sprite, object);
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

void DrawListBuilder::BeginScene(const Camera* camera, float width, float height) {
  if (seen_.empty() || seen_.back().camera != camera) {
    Seen seen{camera, ViewThrough(camera, width, height), {}, sources_.size(), regions_.size()};
    if (camera) {
      const Transform& at = camera->sceneObject().transform();
      seen.eye = Eye{seen.view.viewProjection, at.position(), at.forward(), width, height};
    }
    seen_.push_back(seen);
  }
  eye_ = camera ? &seen_.back().eye : nullptr;  // nothing of the scene is seen without one
}

void DrawListBuilder::EndScene() {
  seen_.back().sourcesEnd = sources_.size();
  seen_.back().regionsEnd = regions_.size();
  eye_ = nullptr;
}

void DrawListBuilder::Build(World& world, const Camera* camera, DrawList& out, CameraOfScene cameraOf) {
  const float w = static_cast<float>(world.screen().width), h = static_cast<float>(world.screen().height);
  out.view = ViewThrough(camera, w, h);

  // Back to front, the order of adding kept among equals. The order depends on nothing but the
  // sequence of the items' keys, so while a build meets the keys of the last one in the same
  // order, each item is put straight where it went then; at the first key that differs the
  // build goes on in the plain way: the items in the order added, then sorted.
  out_ = &out.items;
  predicting_ = predictable_;
  placed_ = 0;
  if (predicting_)
    out.items.resize(lastKeys_.size());  // every place is written over
  else
    out.items.clear();
  sources_.clear();
  regions_.clear();
  seen_.clear();
  front_.clear();
  sprites_.clear();

  // One walk over the scenes finds the sprites, placing each as it is met through its scene's
  // camera, and the draw sources: the open scenes' first, then the kept-across-loads scene's,
  // which are drawn over them when equal. The sources' items and the regions' are added before
  // the sprites', each scene's through its camera.
  const Scene* active = world.activeScene();
  for (const auto& scene : world.scenes()) {
    const Camera* own = cameraOf && scene.get() != active ? cameraOf(*scene) : nullptr;
    BeginScene(own ? own : camera, w, h);
    CollectRoots(scene->roots());
    EndScene();
  }
  BeginScene(camera, w, h);
  CollectRoots(world.persistentScene().roots());
  EndScene();
  size_t from = 0;
  for (const Seen& seen : seen_)
    for (; from < seen.sourcesEnd; ++from) {
      const DrawSource* source = sources_[from];
      const auto* component = dynamic_cast<const Component*>(source);
      if (component && (!component->enabled() || component->destroyPending())) continue;
      source->AddDrawItems(seen.view, front_);
    }
  from = 0;
  for (const Seen& seen : seen_) {
    if (!seen.camera) from = seen.regionsEnd;
    for (; from < seen.regionsEnd; ++from) {
      const Component* component = regions_[from];
      const SceneObject& object = component->sceneObject();
      Vector2 centre, size;
      if (!component->enabled() || object.destroyPending()) continue;
      if (!dynamic_cast<const PointerRegion*>(component)->Region(centre, size) || size.x <= 0 || size.y <= 0) continue;
      DrawItem item;
      bool mirrored = false;
      if (!Place(seen.eye, object, centre, size, item, mirrored)) continue;
      item.regionOnly = true;
      item.colour.a = 0;
      // Sorted with what its object draws.
      if (const SpriteRenderer* own = object.Find<SpriteRenderer>()) {
        item.layer = own->sortingLayer;
        item.order = own->sortingOrder;
      }
      front_.push_back(item);
    }
  }

  const size_t front = front_.size();
  if (predicting_) {
    bool same = front == lastFront_ && front + placed_ == lastKeys_.size();
    for (size_t i = 0; same && i < front; ++i) same = KeyOf(front_[i], 0).SamePlace(lastKeys_[i]);
    if (same) {
      for (size_t i = 0; i < front; ++i) out.items[lastPlace_[i]] = std::move(front_[i]);
      return;
    }
    StopPredicting();
  }

  // The plain way. Sorting small keys and moving each item once costs far less than sorting the
  // items themselves.
  keys_.clear();
  for (size_t i = 0; i < front; ++i) keys_.push_back(KeyOf(front_[i], static_cast<std::uint32_t>(i)));
  for (size_t i = 0; i < sprites_.size(); ++i)
    keys_.push_back(KeyOf(sprites_[i], static_cast<std::uint32_t>(front + i)));
  lastKeys_ = keys_;
  SortKeys();
  out.items.clear();
  for (const Key& key : keys_)
    out.items.push_back(std::move(key.index < front ? front_[key.index] : sprites_[key.index - front]));
  lastPlace_.resize(keys_.size());
  for (size_t i = 0; i < keys_.size(); ++i) lastPlace_[keys_[i].index] = static_cast<std::uint32_t>(i);
  lastFront_ = front;
  predictable_ = true;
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

void DrawListBuilder::SortKeys() {
  // A sort by byte, least significant first, each pass keeping the order of the one before (so
  // equals stay in the order they were added): linear in the items. Only the bytes in which the
  // keys differ are counted and passed over (most scenes differ in a few orders and nothing else).
  if (keys_.size() < 2) return;
  const Key& first = keys_.front();
  std::uint32_t differ[3] = {0, 0, 0};  // depth, order, layer: the bits in which some key differs from the first
  for (const Key& key : keys_) {
    differ[0] |= key.depth ^ first.depth;
    differ[1] |= key.order ^ first.order;
    differ[2] |= key.layer ^ first.layer;
  }
  auto partOf = [](const Key& key, int part) { return part == 0 ? key.depth : (part == 1 ? key.order : key.layer); };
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
    }
}

}  // namespace tide::engine
