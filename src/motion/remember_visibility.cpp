/*
 * Saves and restores whether an object is shown, along with its fade or colour and its tint. The
 * on/off state lives in one of several places, tried in order: the LimitVisibility lock, then the
 * object's own renderer, and when saving, the first renderer below it. Saving and loading choose
 * between fader and plain colour in the same way, so a record suits an object with the same
 * components and settings.
 */
#include "motion/remember_visibility.h"

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "framework/save/record_serialiser.h"
#include "framework/sprites/sprite_fader.h"
#include "framework/tint/follow_tint_map.h"

namespace tide {

using framework::RecordSerialiser;

void RememberVisibility::SwitchRenderersBelow(bool on) {
  std::vector<engine::Renderer*> renderers;
  sceneObject().FindAllBelow<engine::Renderer>(renderers, true);
  // Each renderer found gets the same value, so differences between children are not kept.
  for (engine::Renderer* r : renderers) r->enabled(on);
}

void RememberVisibility::OnCreated() {
  if (loadedData) return;
  const bool on = startState == StartState::On;
  if (auto* limit = sceneObject().Find<LimitVisibility>()) {
    limitVisibility = limit;
    // The lock is the inverse of being shown: a start state of Off sets isLockedOff to true. The
    // renderer itself is then left alone.
    limit->isLockedOff = !on;
  } else if (auto* renderer = sceneObject().Find<engine::Renderer>()) {
    renderer->enabled(on);
  }
  if (affectChildren) SwitchRenderersBelow(on);
}

void RememberVisibility::SaveData(std::string& out) {
  framework::VisibilityData data;
  data.objectID = constantID;
  data.savePrevented = savePrevented;
  auto* sprite = sceneObject().Find<engine::SpriteRenderer>();
  if (auto* fader = sceneObject().Find<framework::SpriteFader>()) {
    data.isFading = fader->isFading();
    // Direction and times are stored only during a fade; at rest the alpha alone describes the
    // sprite.
    if (data.isFading) {
      data.isFadingIn = fader->fadeType() == framework::SpriteFader::FadeType::FadeIn;
      data.fadeTime = fader->fadeTime();
      data.fadeStartTime = fader->fadeStartTime();
    }
    data.fadeAlpha = sprite ? sprite->colour.a : 0;
  } else if (sprite && saveColour) {
    data.colourR = sprite->colour.r;
    data.colourG = sprite->colour.g;
    data.colourB = sprite->colour.b;
    data.colourA = sprite->colour.a;
  }
  if (auto* tint = sceneObject().Find<framework::FollowTintMap>()) tint->SaveData(data);

  if (LimitVisibility* limit = limitVisibility.get()) {
    data.isOn = !limit->isLockedOff;
  } else if (auto* renderer = sceneObject().Find<engine::Renderer>()) {
    data.isOn = renderer->enabled();
  } else if (affectChildren) {
    // One flag has to stand for all the children, so the first renderer found decides. With none
    // below, the object counts as off.
    auto* first = sceneObject().FindBelow<engine::Renderer>(true);
    data.isOn = first && first->enabled();
  }
  RecordSerialiser::Write(data, out);
}

void RememberVisibility::LoadData(std::string_view stringData) {
  framework::VisibilityData data;
  if (!RecordSerialiser::Read(stringData, data)) {
    loadedData = false;
    return;
  }
  savePrevented = data.savePrevented;
  // Leaves before loadedData is set, so the start state can still be applied at creation.
  if (savePrevented) return;

  auto* sprite = sceneObject().Find<engine::SpriteRenderer>();
  if (auto* fader = sceneObject().Find<framework::SpriteFader>()) {
    if (data.isFading) {
      fader->Fade(
          data.isFadingIn ? framework::SpriteFader::FadeType::FadeIn : framework::SpriteFader::FadeType::FadeOut,
          data.fadeTime, data.fadeAlpha);
    } else {
      // Any running fade is ended first, so that the record's alpha is the last one written.
      fader->EndFade();
      fader->SetAlpha(data.fadeAlpha);
    }
  } else if (sprite && saveColour) {
    sprite->colour = engine::Colour{data.colourR, data.colourG, data.colourB, data.colourA};
  }
  if (auto* tint = sceneObject().Find<framework::FollowTintMap>()) tint->LoadData(data);

  if (LimitVisibility* limit = limitVisibility.get()) {
    limit->isLockedOff = !data.isOn;
  } else if (auto* renderer = sceneObject().Find<engine::Renderer>()) {
    renderer->enabled(data.isOn);
  }
  if (affectChildren) SwitchRenderersBelow(data.isOn);
  loadedData = true;
}

}  // namespace tide
