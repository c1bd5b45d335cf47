#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/actions/action_step.h"

namespace tide::engine {
class Types;
}

namespace tidewater {

// A line of dialogue: the speaker says `messageText` (a line of the log, "Keeper: ..."), and
// when `speechClip` is set and the speaker has an audio source, the clip plays there, which is
// what lip sync follows. The framework leaves speech to the game; this is the runner's.
class SpeechStep : public tide::framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "SpeechStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("speaker", speaker);
    v("messageText", messageText);
    v("speechClip", speechClip);
  }

  tide::engine::Handle<tide::engine::SceneObject> speaker;
  std::string messageText;
  std::shared_ptr<tide::engine::AudioClip> speechClip;

  float Run() override;
};

// Shakes a background image: `intensity` at first, dying away over `duration` seconds. The
// framework has no camera-shake step of its own; this one is the runner's.
class ShakeStep : public tide::framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ShakeStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("background", background);
    v("intensity", intensity);
    v("duration", duration);
  }

  tide::engine::Handle<tide::engine::SceneObject> background;
  float intensity = 0.25f;
  float duration = 1;

  float Run() override;
};

// Registers the runner's own steps with a table.
void RegisterRunnerTypes(tide::engine::Types& types);

}  // namespace tidewater
