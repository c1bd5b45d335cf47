#pragma once

#include <string>
#include <string_view>
#include <vector>
#include "engine/object.h"
#include "framework/characters/character.h"
#include "framework/services/scene_service.h"

namespace tide::framework {

// Speech and the dialogue audio of the scene.
class Dialogue : public SceneService {
 public:
  static constexpr std::string_view kTypeName = "Dialogue";
  template <class V>
  void Fields(V&) {}

  struct Speech {
    engine::Handle<Character> speaker;
    std::string text;
    bool hasAudio = false;
  };

  // A speech line plays at the host's sound-effect volume: the speaker's speech volume is read
  // from the host as the line starts. `hasAudio`: the line's clip plays.
  void StartSpeech(Character& speaker, std::string text, bool hasAudio);
  // Ends the oldest speech; with a speaker, that speaker's (and any whose speaker is gone).
  void EndSpeech();
  void EndSpeech(const Character& speaker);
  const std::vector<Speech>& speeches() const { return speeches_; }
  // No dialogue audio counts as playing while the host's sound effects are silent.
  bool IsDialogueAudioPlaying() const;

 private:
  std::vector<Speech> speeches_;
};

}  // namespace tide::framework
