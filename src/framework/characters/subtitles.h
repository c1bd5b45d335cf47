#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/characters/character.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

// The lines being spoken, for whoever shows them as subtitles: who speaks and what, from the
// moment the line starts until it ends. A line with speech audio lasts as long as its clip
// plays; one without lasts long enough to be read. A speaker's new line ends the one before,
// and a speaker that is gone (its scene closed) takes its line with it.
// A line can be skipped: it then ends at once as its own end would (its audio stops, its
// character is no longer talking, a step that waits for it goes on).
class Subtitles : public engine::Component {
 public:
  // Reading time of a line without audio: a second, and this much a letter.
  static constexpr float kReadingSeconds = 1.0f;
  static constexpr float kSecondsPerLetter = 0.06f;

  struct Line {
    long id = 0;
    std::string speaker;  // the speaker's name; empty for the game's own word
    std::string text;
    float remaining = 0;  // seconds
    engine::Handle<engine::AudioSource> audio;  // playing the line's clip, when it has one
    std::shared_ptr<engine::AudioClip> clip;
    engine::Handle<Character> character;
    engine::Handle<engine::SceneObject> speakerObject;
    bool hasSpeaker = false;  // spoken by an object, not the game's own word
    bool waitedFor = false;  // the game waits for it to end (its step waits)
  };

  // The world's, on the object of the framework's persistent services.
  static Subtitles& Get(engine::World& world);
  static Subtitles* Find(engine::World& world);

  // Starts a line; `audio`, when given, has just started playing its clip; `waitedFor`: the
  // game waits for it. The line's ID.
  long Say(engine::SceneObject* speaker, std::string text, engine::AudioSource* audio = nullptr,
           bool waitedFor = false);
  // Ends the lines `speaker` is speaking, as a new line of theirs does.
  void EndLinesOf(const engine::SceneObject& speaker);
  bool Showing(long id) const;
  // Whether a line the game waits for shows.
  bool waiting() const;
  const std::vector<Line>& lines() const { return lines_; }
  // Ends every line showing now; the names of those who spoke them ("" for the game's own).
  std::vector<std::string> Skip();
  // The character whose line `audio` is playing now, if it is playing one.
  const Character* SpeakerPlaying(const engine::AudioSource& audio) const;

 protected:
  void OnFrame() override;

 private:
  // Also ends the speech in the scene's dialogue, so its audio no longer counts as playing.
  void End(Line& line);

  std::vector<Line> lines_;
  long nextId_ = 0;
};

}  // namespace tide::framework
