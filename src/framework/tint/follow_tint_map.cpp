/*
 * Chooses which tint map an object follows and moves its tint intensity towards a target.
 * ResetTintMap resolves the map once and keeps the result, so a change to the two public settings
 * shows in followed() only after another reset. SetIntensity either applies a value at once or
 * starts a fade that OnFrame advances, with fadeTime_ above zero marking a running fade.
 */
#include "framework/tint/follow_tint_map.h"

#include <fmt/format.h>

#include <vector>

#include "engine/number_text.h"
#include "engine/vectors.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/scenes/constant_id.h"

namespace tide::framework {

void FollowTintMap::ResetTintMap() {
  ++resets_;
  if (!useDefaultTintMap) {
    followed_ = tintMap;
    return;
  }
  TintMap* found = nullptr;
  if (engine::Scene* scene = sceneObject().scene()) {
    std::vector<TintMap*> maps;
    for (const auto& root : scene->roots())
      if (!root->destroyPending()) root->FindAllBelow<TintMap>(maps);
    // The first default map in root order wins; with none, the handle is made from null.
    for (TintMap* map : maps)
      if (map->isDefault) {
        found = map;
        break;
      }
  }
  followed_ = engine::Handle<TintMap>(found);
}

void FollowTintMap::SetIntensity(float intensity, float fadeTime) {
  target_ = intensity;
  if (fadeTime <= 0) {
    intensity_ = intensity;
    fadeTime_ = fadeElapsed_ = 0;
    return;
  }
  start_ = intensity_;
  fadeTime_ = fadeTime;
  fadeElapsed_ = 0;
  // A fade goes on for a while after the step that started it: both of its ends are told.
  DebugLog::Info(world(),
                 fmt::format("{}'s tint fades from {} to {} over {} s", sceneObject().name(), engine::FloatText(start_),
                             engine::FloatText(target_), engine::FloatText(fadeTime)),
                 &sceneObject());
}

void FollowTintMap::OnFrame() {
  if (fadeTime_ <= 0) return;
  fadeElapsed_ += world().time().frameTime();
  intensity_ = engine::Lerp(start_, target_, static_cast<float>(fadeElapsed_ / fadeTime_));
  if (fadeElapsed_ >= fadeTime_) {
    // Frame times rarely add up to fadeTime_ exactly, so the target itself is stored at the end.
    intensity_ = target_;
    fadeTime_ = fadeElapsed_ = 0;
    DebugLog::Info(world(), fmt::format("{}'s tint has faded to {}", sceneObject().name(), engine::FloatText(target_)),
                   &sceneObject());
  }
}

void FollowTintMap::SaveData(VisibilityData& data) const {
  data.useDefaultTintMap = useDefaultTintMap;
  data.tintMapID = 0;
  if (!useDefaultTintMap)
    if (TintMap* map = tintMap.get())
      if (auto* id = map->sceneObject().Find<ConstantId>()) data.tintMapID = id->constantID;
  // The target is saved rather than the current intensity: a fade from 1 to 0 saved halfway loads
  // as 0.
  data.tintIntensity = target_;
}

void FollowTintMap::LoadData(const VisibilityData& data) {
  useDefaultTintMap = data.useDefaultTintMap;
  // An ID of 0, or one that finds no map, leaves the present tintMap in place.
  if (!useDefaultTintMap && data.tintMapID != 0)
    if (TintMap* map = ConstantId::FindComponent<TintMap>(world(), data.tintMapID)) tintMap = map;
  ResetTintMap();
  SetIntensity(data.tintIntensity, 0);
}

}  // namespace tide::framework
