/*
 * Holds the lines now being spoken and decides when each is over. Say adds a line, OnFrame ages
 * the lines and tests their audio and speaker, and End undoes what a line set going: its sound,
 * its character's talking flag and its dialogue speech. End leaves the line in the list with no
 * time remaining, and its callers remove it afterwards.
 */
#include "framework/characters/subtitles.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/world.h"
#include "framework/characters/dialogue.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"

namespace tide::framework {

Subtitles& Subtitles::Get(engine::World& world) {
  engine::SceneObject& object = PersistentServices::Get(world).sceneObject();
  if (Subtitles* subtitles = object.Find<Subtitles>()) return *subtitles;
  return object.Add<Subtitles>();
}

Subtitles* Subtitles::Find(engine::World& world) {
  PersistentServices* services = PersistentServices::Find(world);
  return services ? services->sceneObject().Find<Subtitles>() : nullptr;
}

long Subtitles::Say(engine::SceneObject* speaker, std::string text, engine::AudioSource* audio, bool waitedFor) {
  Line line;
  // IDs count up from 1, so 0 stands for no line.
  line.id = ++nextId_;
  line.waitedFor = waitedFor;
  if (speaker) {
    line.speaker = speaker->name();
    line.speakerObject = engine::Handle<engine::SceneObject>(*speaker);
    line.hasSpeaker = true;
    // Has to come before isTalking is set below: ending the speaker's earlier line clears that
    // flag on the same character.
    EndLinesOf(*speaker);
    if (Character* character = speaker->Find<Character>()) {
      character->isTalking = true;
      line.character = engine::Handle<Character>(*character);
    }
  }
  if (audio && audio->clip) {
    line.audio = engine::Handle<engine::AudioSource>(*audio);
    line.clip = audio->clip;
    line.remaining = audio->clip->length();
  } else {
    // Counts the text before it is moved away below: 20 bytes of text show for 1 + 20 * 0.06 = 2.2
    // seconds.
    line.remaining = kReadingSeconds + kSecondsPerLetter * static_cast<float>(text.size());
  }
  line.text = std::move(text);
  lines_.push_back(std::move(line));
  return lines_.back().id;
}

void Subtitles::EndLinesOf(const engine::SceneObject& speaker) {
  // One line at a time from a speaker: the one before ends first.
  for (Line& before : lines_)
    if (before.speaker == speaker.name()) End(before);
  // Removed in a second pass, as erasing inside the loop above would invalidate its iterators.
  std::erase_if(lines_, [&](const Line& l) { return l.speaker == speaker.name() && l.remaining <= 0; });
}

bool Subtitles::Showing(long id) const {
  return std::any_of(lines_.begin(), lines_.end(), [id](const Line& line) { return line.id == id; });
}

bool Subtitles::waiting() const {
  return std::any_of(lines_.begin(), lines_.end(), [](const Line& line) { return line.waitedFor; });
}

void Subtitles::End(Line& line) {
  line.remaining = 0;
  // Its audio stops, unless the source has gone on to something else.
  if (engine::AudioSource* audio = line.audio.get(); audio && audio->isPlaying() && audio->clip == line.clip)
    audio->Stop();
  if (Character* character = line.character.get()) {
    character->isTalking = false;
    if (ServiceLocator* locator = ServiceLocator::Find(world()))
      if (Dialogue* dialogue = locator->dialogue()) dialogue->EndSpeech(*character);
  }
  // With both handles cleared, ending the line again can neither stop a sound nor silence a
  // character that has since started something new.
  line.audio.reset();
  line.character.reset();
}

const Character* Subtitles::SpeakerPlaying(const engine::AudioSource& audio) const {
  for (const Line& line : lines_)
    if (line.audio.get() == &audio && audio.clip == line.clip && audio.isPlaying()) return line.character.get();
  return nullptr;
}

std::vector<std::string> Subtitles::Skip() {
  std::vector<std::string> who;
  for (Line& line : lines_) {
    End(line);
    who.push_back(line.speaker);
  }
  // Cleared after the loop, since End needs each line's handles to stop its audio and release its
  // character.
  lines_.clear();
  return who;
}

void Subtitles::OnFrame() {
  const float dt = world().time().frameTime();
  for (Line& line : lines_) {
    line.remaining -= dt;
    // A line with audio ends when its clip does, however that came about.
    const engine::AudioSource* audio = line.audio.get();
    // Applies just to lines that started with a clip. A source that was destroyed, stopped or
    // given another clip ends the line before its time has run out.
    const bool audioOver = line.clip && (!audio || !audio->isPlaying() || audio->clip != line.clip);
    const bool speakerGone = line.hasSpeaker && !line.speakerObject;
    if (line.remaining <= 0 || audioOver || speakerGone) End(line);
  }
  std::erase_if(lines_, [](const Line& line) { return line.remaining <= 0; });
}

}  // namespace tide::framework
