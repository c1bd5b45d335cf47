#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/actions/action_step.h"

namespace tide::framework {

// A line of dialogue: the speaker says `messageText` (a line of the log, "Keeper: ..."), and
// when `speechClip` is set and the speaker has an audio source, the clip plays there, which is
// what lip sync follows. The line shows as a subtitle while it lasts (framework/characters/
// subtitles.h); a step that waits (willWait) goes on when the line ends, or is skipped.
class SpeechStep : public ActionStep {
 public:
  static constexpr std::string_view kTypeName = "SpeechStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("speaker", speaker);
    v("messageText", messageText);
    v("speechClip", speechClip);
  }

  engine::Handle<engine::SceneObject> speaker;
  std::string messageText;
  std::shared_ptr<engine::AudioClip> speechClip;

  float Run() override;
  void Skip() override;

 private:
  long Say(bool waitedFor);
  long line_ = 0;
};

}  // namespace tide::framework
