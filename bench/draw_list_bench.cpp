// Building the draw list after a frame, against a bare loop that fills the same quads from the
// same placements with the same arithmetic and no scene to walk.

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

#include "bare_timing.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace {

using namespace tide;
using tide::bench::NsPerCall;

// One sprite's inputs, copied out of its object so the bare loop reads a flat array. `texture` is
// borrowed: the benchmark's shared pointer has to outlive the array and the quads made from it.
struct Placement {
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 scale;
  engine::Vector2 size;
  engine::Colour colour;
  const engine::Texture* texture;
  int order;
};

// The quads of `sprites`, as plain placements, filled into `out` the way the draw list does:
// the same items (rectangle, turn, flip, depth; those off the screen left out), without the
// scene to walk, the components to check or the sort.
void BareQuads(const std::vector<Placement>& sprites, const engine::Matrix4& vp, const engine::Vector3& eyeAt,
               const engine::Vector3& eyeForward, float w, float h, std::vector<engine::DrawItem>& out) {
  out.clear();
  for (const Placement& p : sprites) {
    // The placement as the draw list makes it: each column from its one term that is not zero.
    const engine::Matrix4 rotation = glm::mat4_cast(p.rotation);
    engine::Matrix4 toWorld;
    toWorld[0] = rotation[0] * p.scale.x;
    toWorld[1] = rotation[1] * p.scale.y;
    toWorld[2] = rotation[2] * p.scale.z;
    toWorld[3] = engine::Vector4(p.position.x + 0.0f, p.position.y + 0.0f, p.position.z + 0.0f, 1);
    const engine::Matrix4 toClip = vp * toWorld;
    const float hx = p.size.x / 2, hy = p.size.y / 2;
    const engine::Vector4 c = toClip[3];
    const engine::Vector4 c00 = c - toClip[0] * hx - toClip[1] * hy;
    const engine::Vector4 c10 = c + toClip[0] * hx - toClip[1] * hy;
    const engine::Vector4 c01 = c - toClip[0] * hx + toClip[1] * hy;
    auto screen = [w, h](const engine::Vector4& v) {
      return engine::Vector2((v.x / v.w + 1) * 0.5f * w, (1 - v.y / v.w) * 0.5f * h);
    };
    const engine::Vector2 p00 = screen(c00), p10 = screen(c10), p01 = screen(c01);
    const engine::Vector2 across = p10 - p00, upward = p01 - p00;
    const float width = glm::length(across), height = glm::length(upward);
    const engine::Vector2 mid = (p10 + p01) * 0.5f;
    engine::DrawItem item;
    item.rect = engine::Rect{mid.x - width / 2, mid.y - height / 2, width, height};
    const float reach = 0.5f * std::sqrt(width * width + height * height);
    if (mid.x + reach < 0 || mid.y + reach < 0 || mid.x - reach > w || mid.y - reach > h) continue;
    item.texture = p.texture;
    item.colour = p.colour;
    item.angle = std::atan2(across.y, across.x) * 57.29578f;
    const bool mirrored = across.x * upward.y - across.y * upward.x > 0;
    item.flipX = mirrored;
    if (mirrored) item.angle += 180;
    item.order = p.order;
    item.depth = glm::dot(engine::Vector3(toWorld[3]) - eyeAt, eyeForward);
    out.push_back(item);
  }
}

// n sprites on the screen, each on an object of its own, through an orthographic camera; the
// two timed in turn.
void BM_DrawList(benchmark::State& state) {
  engine::World world(engine::WorldOptions{.consoleLog = false});
  auto& rig = world.CreateObject("Camera");
  rig.transform().localPosition = {0, 0, -10};
  auto& camera = rig.Add<engine::Camera>();
  camera.orthographic = true;
  auto texture = std::make_shared<engine::Texture2D>();
  std::vector<Placement> bare;
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto& object = world.CreateObject("Sprite");
    // Rows of 40 over the screen; past 1,000, over the same places again.
    const engine::Vector3 at{static_cast<float>(i % 40) * 0.4f - 8, static_cast<float>(i / 40 % 25) * 0.35f - 4, 0};
    object.transform().localPosition = at;
    auto& sprite = object.Add<engine::SpriteRenderer>();
    sprite.sprite = texture;
    sprite.spriteSize = {0.3f, 0.3f};
    sprite.sortingOrder = static_cast<int>(i % 3);
    bare.push_back(Placement{at,
                             engine::QuaternionIdentity(),
                             {1, 1, 1},
                             sprite.spriteSize,
                             sprite.colour,
                             texture.get(),
                             sprite.sortingOrder});
  }
  world.Step(0.02f);
  engine::DrawListBuilder builder;
  engine::DrawList list;
  std::vector<engine::DrawItem> quads;
  quads.reserve(bare.size());
  const engine::Matrix4 vp = engine::ViewProjectionOf(camera);
  const engine::Vector3 eyeAt = rig.transform().position(), eyeForward = rig.transform().forward();
  auto ours = [&] {
    builder.Build(world, &camera, list);
    benchmark::DoNotOptimize(list.items.data());
  };
  auto plain = [&] {
    BareQuads(bare, vp, eyeAt, eyeForward, 1280, 720, quads);
    benchmark::DoNotOptimize(quads.data());
  };
  ours();
  if (list.items.size() != bare.size()) state.SkipWithError("not every sprite was drawn");
  for (auto _ : state) ours();
  const int calls = state.range(0) >= 100000 ? 2 : 200;
  const auto [oursNs, plainNs] = tide::bench::NsPerCallInTurn(ours, plain, calls);
  state.counters["ratio"] = oursNs / plainNs;
  state.counters["ns_per_sprite"] = oursNs / static_cast<double>(state.range(0));
}
BENCHMARK(BM_DrawList)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
