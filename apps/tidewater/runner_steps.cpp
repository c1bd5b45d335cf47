/*
 * Two action steps, a spoken line and a background shake: each starts its effect, returns 0
 * whatever came of it, and is added to a type table by RegisterRunnerTypes.
 */
#include "runner_steps.h"

#include "engine/audio/audio_source.h"
#include "engine/content/types.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/actions/action_list_asset.h"
#include "presentation/background_image.h"

namespace tidewater {

float SpeechStep::Run() {
  tide::engine::SceneObject* who = speaker.get();
  world().log().Info((who ? who->name() + ": " : std::string()) + messageText);
  // The line is already logged by now, so a missing speaker, clip or audio source costs only the
  // sound.
  if (who && speechClip)
    if (auto* source = who->Find<tide::engine::AudioSource>()) {
      source->clip = speechClip;
      source->Play();
    }
  return 0;
}

float ShakeStep::Run() {
  tide::engine::SceneObject* target = background.get();
  auto* image = target ? target->Find<tide::BackgroundImage>() : nullptr;
  if (!image) {
    world().log().Warning("ShakeStep: no background image to shake");
    return 0;
  }
  image->Shake(intensity, duration);
  return 0;
}

void RegisterRunnerTypes(tide::engine::Types& types) {
  types.AddItemType<tide::framework::ActionStep, SpeechStep>();
  types.AddItemType<tide::framework::ActionStep, ShakeStep>();
}

}  // namespace tidewater
