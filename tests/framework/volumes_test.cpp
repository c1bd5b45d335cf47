/*
 * Checks how volumes travel between the host, the options and what plays sound. A fake host holds
 * one volume for music and one for sound effects, and notes the calls that change something, so a
 * test can compare what reached it and in what order. A test begins with no host and installs the
 * fake when it needs one. From there the volumes are followed through the options into sliders,
 * sound objects, mixer parameters and spoken lines, and back from the host into the options data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/actions/action_list.h"
#include "framework/actions/speech_step.h"
#include "framework/characters/character.h"
#include "framework/characters/subtitles.h"
#include "framework/characters/dialogue.h"
#include "framework/options/options.h"
#include "framework/options/sound.h"
#include "framework/options/volume_slider.h"
#include "framework/save/save_slot_list.h"
#include "framework/services/host_services.h"
#include "framework/services/service_locator.h"
#include "framework_fixture.h"

namespace tide::framework {
namespace {

using testing::FrameworkTest;

// Reading a volume leaves no entry in `calls`, so tests can compare the whole list however often
// the code under test reads. Tests also set `music` and `fx` directly to act as the host changing
// its own volume, which adds no entry either.
struct FakeHost : HostServices {
  float music = 0.4f, fx = 0.7f;
  std::vector<std::string> calls;
  std::function<void(float)> handler;
  float MusicVolume() override { return music; }
  void MusicVolume(float v) override {
    music = v;
    calls.push_back("music=" + engine::NumberText(v));
  }
  float SoundFxVolume() override { return fx; }
  void SoundFxVolume(float v) override {
    fx = v;
    calls.push_back("fx=" + engine::NumberText(v));
  }
  // Kept so that a test can call it later, as a host would when its volume changes.
  void InstallVolumeHandler(std::function<void(float)> h) override {
    handler = std::move(h);
    calls.push_back("handler");
  }
  void ReportLoad() override { calls.push_back("load"); }
};

struct Volumes : FrameworkTest {
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  Options& options() { return services().options(); }
  void Install() { services().hostServices(host); }
};

// No host is installed here. The slider has its own fallback of 0.5 and does not show the 1.0 that
// the options give.
TEST_F(Volumes, OutsidePlayEveryVolumeReadsOneAndSlidersShowAHalf) {
  EXPECT_EQ(options().GetMusicVolume(), 1.0f);
  EXPECT_EQ(options().GetSFXVolume(), 1.0f);
  EXPECT_EQ(options().GetSpeechVolume(), 1.0f);
  EXPECT_EQ(VolumeSlider(SoundType::Music).Shown(options()), 0.5f);
}

TEST_F(Volumes, ReadsComeFromTheHostAndSpeechNeedsOptionsData) {
  Install();
  EXPECT_EQ(options().GetMusicVolume(), 0.4f);
  EXPECT_EQ(options().GetSFXVolume(), 0.7f);
  EXPECT_EQ(options().GetSpeechVolume(), 1.0f);
  // The host has no speech volume of its own: with options data present, speech reads the sound
  // effects volume, 0.7, where it read 1.0 before.
  options().optionsData = OptionsData{};
  EXPECT_EQ(options().GetSpeechVolume(), 0.7f);
  EXPECT_EQ(VolumeSlider(SoundType::Music).Shown(options()), 0.4f);
  EXPECT_EQ(VolumeSlider(SoundType::Speech).Shown(options()), 0.7f);
  EXPECT_EQ(VolumeSlider(SoundType::SFX).Shown(options()), 0.7f);
}

TEST_F(Volumes, SettingPassesOnToTheHostOnlyWithTheFlagAndANonNegativeValue) {
  Install();
  options().optionsData = OptionsData{};
  std::vector<std::string> heard;
  // Each entry is the type's number and the value, so "3:0.5" is speech set to a half.
  options().volumeChanged.push_back([&](SoundType t, float v) {
    heard.push_back(std::to_string(static_cast<int>(t)) + ":" + engine::NumberText(v));
  });
  // Speech and Other both reach the host as its sound effects volume, the later overwriting the
  // earlier. The SFX call has the flag off: listeners hear it and the options data takes 0.2, but
  // the host gets nothing, and AfterLoad adds no call.
  options().SetVolume(SoundType::Music, 0.25f, true);
  options().SetVolume(SoundType::Speech, 0.5f, true);
  options().SetVolume(SoundType::Other, 0.3f, true);
  options().SetVolume(SoundType::SFX, 0.2f, false);
  options().AfterLoad();
  EXPECT_EQ(host->calls, (std::vector<std::string>{"music=0.25", "fx=0.5", "fx=0.3"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"1:0.25", "3:0.5", "2:0.3", "0:0.2"}));
  EXPECT_EQ(options().optionsData->sfxVolume, 0.2f);

  host->calls.clear();
  VolumeSlider(SoundType::Music).Move(options(), 0.9f);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"music=0.9"}));
}

TEST_F(Volumes, SoundObjectsFollowTheHostVolumeOfTheirType) {
  Install();
  auto& object = world.CreateObject("Sea");
  auto& music = object.Add<Sound>();
  music.soundType = SoundType::Music;
  music.relativeVolume = 0.5f;
  auto& speech = object.Add<Sound>();
  speech.soundType = SoundType::Speech;
  auto& other = object.Add<Sound>();
  other.soundType = SoundType::Other;
  other.otherVolume = 0.3f;
  // The host's 0.4 times the relative volume 0.5 gives 0.2. Speech takes the host's 0.7 even
  // without options data, while Other goes by its own `otherVolume`.
  EXPECT_FLOAT_EQ(music.MaxVolume(), 0.2f);
  EXPECT_FLOAT_EQ(speech.MaxVolume(), 0.7f);
  EXPECT_FLOAT_EQ(other.MaxVolume(), 0.3f);
  // The game's music usually plays from an object kept across scene loads.
  auto& kept = world.CreateObject("MusicPlayer");
  world.KeepAcrossLoads(kept);
  auto& keptMusic = kept.Add<Sound>();
  keptMusic.soundType = SoundType::Music;
  // The new host volume of 1.0 gives 0.5 for the sound with relative volume 0.5. The Other sound
  // reads 0.7, not its maximum of 0.3, as the refresh passed it by.
  options().SetVolume(SoundType::Music, 1.0f, true);  // refreshes the music sounds only
  EXPECT_FLOAT_EQ(music.volume, 0.5f);
  EXPECT_FLOAT_EQ(keptMusic.volume, 1.0f);
  EXPECT_FLOAT_EQ(other.volume, 0.7f);
}

TEST_F(Volumes, MixerGroupsAreSetOneFrameAfterTheRefresh) {
  Install();
  auto mixer = std::make_shared<engine::AudioMixer>();
  mixer->Expose("MusicVolume");
  mixer->Expose("SFXVolume");
  mixer->Expose("SpeechVolume");
  services().defaultSettings().volumeControl = VolumeControl::AudioMixerGroups;
  services().defaultSettings().mixer = mixer;
  host->music = 0.1f;
  host->fx = 0.0f;
  // A negative value leaves the host's music at 0.1 but still starts the refresh.
  options().SetVolume(SoundType::Music, -1, true);
  // Starts at a value no check expects, so a read that wrote nothing would show.
  float value = 5;
  mixer->ReadParameter("MusicVolume", value);
  EXPECT_EQ(value, 0.0f);
  Step();
  mixer->ReadParameter("MusicVolume", value);
  // In decibels: 20 * log10(0.1) = -20. Zero has no logarithm, so silence becomes the floor of
  // -80, and speech follows the sound effects there.
  EXPECT_FLOAT_EQ(value, -20.0f);
  mixer->ReadParameter("SFXVolume", value);
  EXPECT_EQ(value, -80.0f);
  mixer->ReadParameter("SpeechVolume", value);
  EXPECT_EQ(value, -80.0f);
}

TEST_F(Volumes, SpeechPlaysAtTheHostSoundFxVolumeAndSilenceMeansNoDialogueAudio) {
  Install();
  auto& engineObject = world.CreateObject("GameEngine");
  auto& dialogue = engineObject.Add<Dialogue>();
  auto& speaker = world.CreateObject("Captain").Add<Character>();
  dialogue.StartSpeech(speaker, "Ahoy", true);
  EXPECT_EQ(speaker.speechVolume, 0.7f);
  EXPECT_TRUE(dialogue.IsDialogueAudioPlaying());
  host->fx = 0;
  EXPECT_FALSE(dialogue.IsDialogueAudioPlaying());
}

// A line spoken by a step: its speaker's speech volume is read from the host as it starts and
// kept while it plays; its audio counts as dialogue audio until the line ends, however it ends,
// and never while the host's sound effects are silent.
TEST_F(Volumes, ASpokenLineReadsItsSpeakersVolumeAndItsAudioCountsUntilItEnds) {
  // The lambdas capture nothing, so they convert to plain function pointers; the fixture is passed
  // in instead.
  const struct {
    const char* end;
    void (*endLine)(Volumes&, engine::SceneObject& speaker);
  } cases[] = {
      {"its clip ends", [](Volumes& t, engine::SceneObject&) { t.Step(30, 0.1f); }},
      {"it is skipped", [](Volumes& t, engine::SceneObject&) { Subtitles::Get(t.world).Skip(); }},
      {"the speaker's next line, without audio, ends it",
       [](Volumes& t, engine::SceneObject& speaker) {
         auto& next = t.world.CreateObject("Next").Add<ActionList>();
         next.AddStep<SpeechStep>().speaker = engine::Handle<engine::SceneObject>(speaker);
         next.Interact();
         t.Step();
       }},
  };
  Install();
  auto& engineObject = world.CreateObject("GameEngine");
  engineObject.Add<ServiceLocator>();
  auto& dialogue = engineObject.Add<Dialogue>();
  auto& keeper = world.CreateObject("Keeper");
  auto& speaker = keeper.Add<Character>();
  keeper.Add<engine::AudioSource>();
  Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    // The case before leaves this at 0.3, which the next line would take as its speech volume.
    host->fx = 0.7f;
    auto& list = world.CreateObject("Talk").Add<ActionList>();
    auto& step = list.AddStep<SpeechStep>();
    step.speaker = engine::Handle<engine::SceneObject>(keeper);
    step.messageText = "The lamp has burned every night.";
    // 2000 samples at 1000 a second last 2 s, so the 30 frames of 0.1 s in the first case run past
    // the end.
    step.speechClip = std::make_shared<engine::AudioClip>(std::vector<float>(2000, 0.5f), 1, 1000);
    list.Interact();
    Step();
    EXPECT_EQ(speaker.speechVolume, 0.7f);
    host->fx = 0.3f;  // the host turns it down while the line plays
    Step();
    EXPECT_EQ(speaker.speechVolume, 0.7f);
    EXPECT_TRUE(dialogue.IsDialogueAudioPlaying());
    host->fx = 0;
    EXPECT_FALSE(dialogue.IsDialogueAudioPlaying());
    // Turned up again before the line ends, so that the last check fails to find audio because the
    // line is over and not because the host is silent.
    host->fx = 0.3f;
    c.endLine(*this, keeper);
    EXPECT_FALSE(dialogue.IsDialogueAudioPlaying());
  }
}

TEST_F(Volumes, StartingTheLocatorSilencesTheEngineLogAndInstallsACopyingHandler) {
  Install();
  options().optionsData = OptionsData{};
  world.CreateObject("GameEngine").Add<ServiceLocator>();
  Step();
  EXPECT_FALSE(world.log().enabled());
  ASSERT_EQ(host->calls, (std::vector<std::string>{"handler"}));
  host->music = 0.3f;
  host->fx = 0.6f;
  // The argument matches neither host volume: the handler copies what the host reads now, 0.3 and
  // 0.6, and speech takes the sound effects value.
  host->handler(0.2f);
  EXPECT_EQ(host->calls.size(), 1u);  // nothing written back
  EXPECT_EQ(options().optionsData->musicVolume, 0.3f);
  EXPECT_EQ(options().optionsData->sfxVolume, 0.6f);
  EXPECT_EQ(options().optionsData->speechVolume, 0.6f);
}

TEST_F(Volumes, PickingALoadSlotReportsTheLoadBeforeStartingIt) {
  Install();
  SaveSlotList().PickSlot(world, 2);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"load"}));
  EXPECT_EQ(services().saveSystem().requestedLoads, (std::vector<int>{2}));
}

}  // namespace
}  // namespace tide::framework
