#include "presentation/auto_lip_sync.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/world.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"

namespace tide {

void AutoLipSync::OnCreated() {
  _audio = sceneObject().Find<engine::AudioSource>();
  _character = sceneObject().Find<framework::Character>();
  array.assign(static_cast<size_t>(width), 0.0f);
  if (engine::SceneObject* jaw = jawBone.get()) {
    originalRotation = jaw->transform().localRotation;
    // Without an animation posing the jaw, its placement now is its pose: put back each frame
    // before this turns it, so the additive turn is about the pose and does not pile up.
    if (!world().Posed(*jaw)) world().Pose(*jaw);
  }
}

float AutoLipSync::SpeechVolume() const {
  framework::PersistentServices* services = framework::PersistentServices::Find(world());
  // LipSync divides by this, so 1 leaves the measured level as it is, while an average of 0.1 at a
  // speech volume of 0.5 counts as 0.2.
  return services ? services->options().GetSpeechVolume() : 1.0f;
}

void AutoLipSync::LipSync() {
  engine::AudioSource* audio = _audio.get();
  if (audio && audio->isPlaying() && !array.empty()) {
    audio->OutputSamples(array.data(), static_cast<int>(array.size()), 0);
    float sum = 0;
    for (float s : array) sum += std::abs(s);
    float a = sum / static_cast<float>(width);
    // The level should not depend on how loud the player has set speech.
    if (const float speech = SpeechVolume(); speech > 0) a = a / speech;
    if (std::abs(a - volume) > bin)
      volume = a;
    else
      a = volume;
    // A level of 0.2 becomes 0.12, and anything from 0.5 up is capped at 0.3.
    volume = std::min(std::max(2 * a, 0.0f), 1.0f) * 0.3f;
    output = engine::Lerp(output, volume, world().time().frameTime() * std::abs(rotationFactor));
  } else {
    output = 0;
  }

  // A silent character's jaw is not written, which leaves it to other animation.
  if (framework::Character* c = _character.get(); c && !c->isTalking && output == 0) return;
  engine::SceneObject* jaw = jawBone.get();
  if (!jaw) return;

  // Starting from the stored rest rotation keeps offsets from adding up between calls; the
  // additive mode builds on the jaw's present pose instead.
  engine::Quaternion base = isAdditive ? jaw->transform().localRotation : originalRotation;
  const float offset = rotationFactor >= 0 ? -output : output;
  switch (coordinateToAffect) {
    case Coordinate::W: base.w += offset; break;
    case Coordinate::X: base.x += offset; break;
    case Coordinate::Y: base.y += offset; break;
    case Coordinate::Z: base.z += offset; break;
  }
  jawRotation = base;
  jaw->transform().localRotation = jawRotation;
}

}  // namespace tide
