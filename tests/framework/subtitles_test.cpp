// The lines being spoken as subtitles: how long they last, and a skip that ends them as their
// own end would.

#include "framework/characters/subtitles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/actions/action_list.h"
#include "framework/actions/speech_step.h"
#include "framework/characters/character.h"
#include "framework_fixture.h"

namespace tide::framework {
namespace {

using testing::FrameworkTest;

// Counts its runs.
struct Counting : ActionStep {
  int* runs;
  explicit Counting(int* r) : runs(r) {}
  float Run() override {
    ++*runs;
    return 0;
  }
};

struct SubtitlesTest : FrameworkTest {
  engine::SceneObject& keeper = world.CreateObject("Keeper");
  Character& character = keeper.Add<Character>();
  engine::AudioSource& voice = keeper.Add<engine::AudioSource>();
  ActionList& list = world.CreateObject("Talk").Add<ActionList>();
  int after = 0;  // runs of the step after the line

  SpeechStep& Line(const std::string& text, float clipSeconds = 0) {
    auto& step = list.AddStep<SpeechStep>();
    step.speaker = engine::Handle<engine::SceneObject>(keeper);
    step.messageText = text;
    if (clipSeconds > 0)
      step.speechClip = std::make_shared<engine::AudioClip>(
          std::vector<float>(static_cast<size_t>(clipSeconds * 1000), 0.5f), 1, 1000);
    return step;
  }
  const std::vector<Subtitles::Line>& Lines() { return Subtitles::Get(world).lines(); }
  // Frames of 0.1 s until the line is gone; how many.
  int FramesShown(int most = 200) {
    int frames = 0;
    while (!Lines().empty() && frames < most) {
      Step(1, 0.1f);
      ++frames;
    }
    return frames;
  }
};

TEST_F(SubtitlesTest, ALineShowsWhoSpeaksAndLastsItsClipOrItsReadingTime) {
  const struct {
    const char* text;
    float clip;
    int frames;  // of 0.1 s
  } cases[] = {
      // A second and 0.06 s a letter: 1.6 s for ten letters.
      {"Ten letter", 0, 16},
      {"", 0, 10},
      // As long as its clip plays, however short its text.
      {"Hm.", 2.5f, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    list.actions.clear();
    Line(c.text, c.clip);
    list.Interact();
    Step(1, 0.1f);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].speaker, "Keeper");
    EXPECT_EQ(Lines()[0].text, c.text);
    EXPECT_TRUE(character.isTalking);
    EXPECT_EQ(voice.isPlaying(), c.clip > 0);
    EXPECT_NEAR(FramesShown() + 1, c.frames, 1);
    EXPECT_FALSE(character.isTalking);
  }
}

TEST_F(SubtitlesTest, ALineWithAudioEndsWhenItsClipIsStopped) {
  Line("The lamp has burned every night.", 5);
  list.Interact();
  Step(3, 0.1f);
  ASSERT_EQ(Lines().size(), 1u);
  voice.Stop();
  Step(1, 0.1f);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(character.isTalking);
}

TEST_F(SubtitlesTest, ASpeakersNewLineEndsTheOneBefore) {
  Subtitles& subtitles = Subtitles::Get(world);
  const long first = subtitles.Say(&keeper, "Sign the logbook.");
  auto& parrot = world.CreateObject("Parrot");
  subtitles.Say(&parrot, "Squawk!");
  const long second = subtitles.Say(&keeper, "Then go.");
  EXPECT_FALSE(subtitles.Showing(first));
  EXPECT_TRUE(subtitles.Showing(second));
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0].text, "Squawk!");
  EXPECT_EQ(Lines()[1].text, "Then go.");
  EXPECT_TRUE(character.isTalking);  // the keeper's second line is on
}

TEST_F(SubtitlesTest, ALineGoesWithItsSpeakerWhateverTimeItHadLeft) {
  const struct {
    float clip;
    bool speakerGoes;
  } cases[] = {
      {0, true},   // no clip: its reading time is not waited out
      {5, true},   // a clip still playing
      {0, false},  // a speaker still there keeps the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clip << c.speakerGoes);
    Subtitles::Get(world).Skip();
    auto& gull = world.CreateObject("Gull");
    auto& cry = gull.Add<engine::AudioSource>();
    if (c.clip > 0) {
      cry.clip = std::make_shared<engine::AudioClip>(std::vector<float>(5000, 0.5f), 1, 1000);
      cry.Play();
    }
    Subtitles::Get(world).Say(&gull, "Kree! Kree! A rope!", c.clip > 0 ? &cry : nullptr);
    Subtitles::Get(world).Say(&keeper, "Hold on to the rail.");
    Subtitles::Get(world).Say(nullptr, "You hear the sea.");
    Step(1, 0.1f);
    ASSERT_EQ(Lines().size(), 3u);
    if (c.speakerGoes) world.Destroy(gull);
    Step(2, 0.1f);
    std::vector<std::string> left;
    for (const auto& line : Lines()) left.push_back(line.text);
    if (c.speakerGoes)
      EXPECT_EQ(left, (std::vector<std::string>{"Hold on to the rail.", "You hear the sea."}));
    else
      EXPECT_EQ(left, (std::vector<std::string>{"Kree! Kree! A rope!", "Hold on to the rail.", "You hear the sea."}));
    if (!c.speakerGoes) world.Destroy(gull);
    Step(1, 0.1f);
  }
}

TEST_F(SubtitlesTest, ASkipEndsEveryLineAtOnceItsAudioAndItsTalking) {
  Line("The lamp has burned every night.", 5);
  list.Interact();
  Step(2, 0.1f);
  Subtitles::Get(world).Say(nullptr, "I can't use that.");
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Subtitles::Get(world).Skip(), (std::vector<std::string>{"Keeper", ""}));
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_FALSE(character.isTalking);
  EXPECT_TRUE(Subtitles::Get(world).Skip().empty());  // nothing left to skip
}

TEST_F(SubtitlesTest, AStepThatWaitsGoesOnWhenItsLineEndsOrIsSkipped) {
  const struct {
    bool waits;
    bool skip;
    int framesBeforeNext;  // of 0.1 s, after the first
  } cases[] = {
      {false, false, 0},  // the list goes on while the line is spoken
      {true, false, 16},  // "Ten letter": 1.6 s
      {true, true, 3},    // skipped after three frames
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.waits << c.skip);
    list.actions.clear();
    Subtitles::Get(world).Skip();
    after = 0;
    Line("Ten letter").willWait = c.waits;
    list.AddStep<Counting>(&after);
    list.Interact();
    Step(1, 0.1f);
    EXPECT_EQ(Subtitles::Get(world).waiting(), c.waits);  // the line is one the game waits for
    int frames = 0;
    while (after == 0 && frames < 100) {
      if (c.skip && frames == 3) Subtitles::Get(world).Skip();
      Step(1, 0.1f);
      ++frames;
    }
    EXPECT_EQ(after, 1);
    EXPECT_NEAR(frames, c.framesBeforeNext, 1);
  }
}

}  // namespace
}  // namespace tide::framework
