/*
 * Checks how volumes pass between the game's options, sliders, sounds and mixer and the host
 * application. A fake host holds two volumes, music and sound effects, and logs the calls made to
 * it, so a test can see both what was read and what was written back. Tests install it first;
 * without it the options fall back to fixed values. Speech has no host volume of its own and
 * follows the sound effects one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/characters/character.h"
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

// The setters log their calls, but a test that assigns music or fx directly leaves no entry. That
// lets a test change the host's volume behind the game's back and still demand an exact call list.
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
  // Until options data exists speech reads 1, even with a host installed; from here on it reads
  // the host's sound effects volume.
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
  options().volumeChanged.push_back([&](SoundType t, float v) {
    heard.push_back(std::to_string(static_cast<int>(t)) + ":" + engine::NumberText(v));
  });
  options().SetVolume(SoundType::Music, 0.25f, true);
  options().SetVolume(SoundType::Speech, 0.5f, true);
  options().SetVolume(SoundType::Other, 0.3f, true);
  options().SetVolume(SoundType::SFX, 0.2f, false);
  options().AfterLoad();
  // Speech and Other both land on the host's sound effects volume. The SFX change was made without
  // the flag, so it is missing here, and AfterLoad adds no call either.
  EXPECT_EQ(host->calls, (std::vector<std::string>{"music=0.25", "fx=0.5", "fx=0.3"}));
  // Listeners hear all four changes, passed on or not, with the sound type as its enum number.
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
  // The host's 0.4 times the relative volume 0.5.
  EXPECT_FLOAT_EQ(music.MaxVolume(), 0.2f);
  EXPECT_FLOAT_EQ(speech.MaxVolume(), 0.7f);
  EXPECT_FLOAT_EQ(other.MaxVolume(), 0.3f);
  // The game's music usually plays from an object kept across scene loads.
  auto& kept = world.CreateObject("MusicPlayer");
  world.KeepAcrossLoads(kept);
  auto& keptMusic = kept.Add<Sound>();
  keptMusic.soundType = SoundType::Music;
  options().SetVolume(SoundType::Music, 1.0f, true);  // refreshes the music sounds only
  // The host's music volume is now 1, so this sound gets 1 * 0.5.
  EXPECT_FLOAT_EQ(music.volume, 0.5f);
  EXPECT_FLOAT_EQ(keptMusic.volume, 1.0f);
  // A refresh would have brought this sound to its maximum of 0.3; still being at 0.7 shows it was
  // passed over.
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
  // The negative value keeps the host at 0.1 while the refresh still runs, so the mixer ends up
  // with the host's volume.
  options().SetVolume(SoundType::Music, -1, true);
  // Starts at a value the mixer does not hold, so the 0 below must come from the read.
  float value = 5;
  mixer->ReadParameter("MusicVolume", value);
  EXPECT_EQ(value, 0.0f);
  Step();
  mixer->ReadParameter("MusicVolume", value);
  // Decibels: 20 * log10(0.1) = -20. A volume of 0 has no logarithm and is set to -80.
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
  // No options data is set, so GetSpeechVolume would give 1; the 0.7 is the host's own value.
  EXPECT_EQ(speaker.speechVolume, 0.7f);
  EXPECT_TRUE(dialogue.IsDialogueAudioPlaying());
  // Nothing is told of this change, so the next answer is right only if the host is asked again.
  host->fx = 0;
  EXPECT_FALSE(dialogue.IsDialogueAudioPlaying());
}

TEST_F(Volumes, StartingTheLocatorSilencesTheEngineLogAndInstallsACopyingHandler) {
  Install();
  options().optionsData = OptionsData{};
  world.CreateObject("GameEngine").Add<ServiceLocator>();
  Step();
  EXPECT_FALSE(world.log().enabled());
  // An assertion that ends the test, because calling an empty handler below would throw.
  ASSERT_EQ(host->calls, (std::vector<std::string>{"handler"}));
  host->music = 0.3f;
  host->fx = 0.6f;
  // The argument 0.2 turns up nowhere below: the handler copies the host's current 0.3 and 0.6
  // instead.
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
