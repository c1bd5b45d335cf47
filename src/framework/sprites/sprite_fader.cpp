/*
 * Fades a sprite by rewriting its colour's alpha between the value read when the fade began and 1
 * or 0. Fade records that start and the clock, and OnFrame derives the alpha from the time elapsed
 * until the duration is used up.
 */
#include "framework/sprites/sprite_fader.h"

#include "engine/vectors.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/world.h"

namespace tide::framework {

float SpriteFader::alpha() const {
  const auto* sprite = sceneObject().Find<engine::SpriteRenderer>();
  return sprite ? sprite->colour.a : 1.0f;
}

void SpriteFader::SetAlpha(float alpha) {
  if (auto* sprite = sceneObject().Find<engine::SpriteRenderer>()) sprite->colour.a = alpha;
}

void SpriteFader::Fade(FadeType type, float time, float startAlpha) {
  if (startAlpha >= 0) SetAlpha(startAlpha);
  const float target = type == FadeType::FadeIn ? 1.0f : 0.0f;
  fadeType_ = type;
  startAlpha_ = alpha();
  // A zero or negative time ends here, so OnFrame divides only by a duration that got past this
  // test.
  if (time <= 0) {
    SetAlpha(target);
    isFading_ = false;
    return;
  }
  fadeTime_ = time;
  fadeStartTime_ = static_cast<float>(world().time().time());
  isFading_ = true;
}

void SpriteFader::OnFrame() {
  if (!isFading_) return;
  const float elapsed = static_cast<float>(world().time().time()) - fadeStartTime_;
  const float target = fadeType_ == FadeType::FadeIn ? 1.0f : 0.0f;
  SetAlpha(engine::Lerp(startAlpha_, target, elapsed / fadeTime_));
  if (elapsed >= fadeTime_) isFading_ = false;
}

}  // namespace tide::framework
