/*
 * Tests of the static Orvana facade: how it binds to a world, when it builds its holder object and
 * back-end, how it replaces either one, and how a volume change travels through the back-end to
 * the volume callback or the mixer. Tests on the fixture start with a world already bound and
 * nothing built, so the first operation they call does the building. The others create and bind a
 * world of their own, because they look at its lifetime or at a platform where building fails.
 * Much of the evidence is the captured log, where one initializing message stands for one back-end
 * built.
 */
#include "publisher/orvana.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/capture_log_sink.h"
#include "engine/input/gamepad_input_manager.h"
#include "engine/scene_registry.h"
#include "publisher/desktop/platform_editor.h"
#include "publisher/gamepad/orv_joypad_manager.h"
#include "publisher_fixture.h"

namespace tide {
namespace {

using testing::PublisherTest;
using Lines = std::vector<std::string>;

TEST_F(PublisherTest, TheFirstCallOfAnyOperationBuildsTheHolderOnce) {
  // Reading the receiver must not build anything, so this check has to come before the first
  // operation below.
  EXPECT_EQ(Orvana::callbackReceiver(), nullptr);
  EXPECT_FALSE(Orvana::CheatMode());
  Platform* first = &Orvana::instance();
  Orvana::RequestReview();
  EXPECT_EQ(&Orvana::instance(), first);
  // One message covers CheatMode, RequestReview and both instance() calls: only the first of them
  // built a back-end.
  EXPECT_EQ(log->Count("OrvanaSDK initializing for platform Desktop"), 1);

  engine::SceneObject* holder = Orvana::callbackReceiver();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "OrvanaSDK");
  EXPECT_EQ(holder->scene(), &world.persistentScene());
  EXPECT_NE(holder->Find<PlatformEditor>(), nullptr);
}

// A trace reads the game's calls of the facade with their arguments, before the back-end acts.
TEST_F(PublisherTest, ACallObserverSeesEveryOperationWithItsArguments) {
  Lines calls;
  // The observer captures a local by reference, so it must be removed before the test returns.
  Orvana::ObserveCalls([&](std::string_view operation, const std::vector<std::string>& arguments) {
    std::string line(operation);
    for (const auto& argument : arguments) line += " " + argument;
    calls.push_back(line);
  });
  Orvana::Event("tag", {EventArgument(int32_t{3}), EventArgument(std::string("a b")), EventArgument(true)});
  Orvana::LogEvent("milestone", 1, 0, 0, "", "x", "");
  Orvana::ShowAd("{orvana:ad.changescene}", [] {});
  Orvana::SetIconSize(Orvana::IconSize::Large);
  Orvana::GameMusicVolume(0.25f);
  Orvana::LogError("broke", nullptr);
  Orvana::ObserveCalls(nullptr);
  Orvana::RequestReview();
  // RequestReview is missing from the list because the observer was already removed, and the
  // ObserveCalls calls do not report themselves. Strings are quoted, a function shows as the word
  // callback and a null pointer as null.
  EXPECT_EQ(calls, (Lines{"Event \"tag\" [3,\"a b\",True]", "LogEvent \"milestone\" 1 0 0 \"\" \"x\" \"\"",
                          "ShowAd \"{orvana:ad.changescene}\" callback", "SetIconSize Large", "GameMusicVolume 0.25",
                          "LogError \"broke\" null"}));
}

TEST_F(PublisherTest, TheHolderSurvivesSceneLoads) {
  world.sceneRegistry().Register("Dock", 1, nullptr);
  world.OpenScene("Dock");
  Platform* platform = &Orvana::instance();
  // This second load is the one that matters: the holder exists by now and has to outlive the
  // scene change.
  world.OpenScene("Dock");
  world.Step(0.01f);
  EXPECT_EQ(&Orvana::instance(), platform);
  EXPECT_EQ(log->Count("OrvanaSDK initializing for platform Desktop"), 1);
}

TEST_F(PublisherTest, ADestroyedHolderIsRebuiltWithAFreshBackEnd) {
  bool oldCallbackRan = false;
  Orvana::ShowAd("{orvana:ad.changescene}", [&] { oldCallbackRan = true; });
  // The ad shown above is still pending here, so its callback is held by a back-end that is about
  // to go.
  world.Destroy(*Orvana::callbackReceiver());
  world.Step(0.01f);

  // The new back-end has no pending ad, so a new one is accepted.
  EXPECT_NO_THROW(Orvana::ShowAd("{orvana:ad.changescene}", [] {}));
  // One message from the first ShowAd and one from the ShowAd after the destruction.
  EXPECT_EQ(log->Count("OrvanaSDK initializing for platform Desktop"), 2);
  // A pending callback is dropped with its back-end, not run as a farewell.
  EXPECT_FALSE(oldCallbackRan);
}

TEST(OrvanaAcrossWorlds, ABindingLapsesWithItsWorld) {
  {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    Orvana::Bind(world);
    EXPECT_EQ(Orvana::boundWorld(), &world);
  }
  EXPECT_EQ(Orvana::boundWorld(), nullptr);
  // instance() returns a reference and so has no null to give back; without a bound world it
  // throws instead.
  EXPECT_THROW(Orvana::instance(), std::logic_error);
}

// Holders that are not on their way out.
int LiveHolders(engine::World& world) {
  int count = 0;
  // A destroyed root can still be listed until a later step, so pending ones are left out of the
  // count.
  for (const auto& root : world.persistentScene().roots())
    if (root->name() == "OrvanaSDK" && !root->destroyPending()) ++count;
  return count;
}

TEST_F(PublisherTest, ABackEndDestroyedAloneGetsAFreshOneOnTheSameHolder) {
  Orvana::instance();
  engine::SceneObject* holder = Orvana::callbackReceiver();
  OrvJoypadManager* joypads = holder->Find<OrvJoypadManager>();
  // Only the back-end component is destroyed; the holder object and its managers stay.
  world.Destroy(*holder->Find<PlatformEditor>());
  world.Step(0.01f);
  ASSERT_EQ(holder->Find<PlatformEditor>(), nullptr);

  Platform& platform = Orvana::instance();
  EXPECT_EQ(Orvana::callbackReceiver(), holder);
  EXPECT_EQ(&platform.sceneObject(), holder);
  EXPECT_EQ(&Orvana::instance(), &platform);
  EXPECT_EQ(LiveHolders(world), 1);
  // The holder's managers stay and serve the new back-end.
  EXPECT_EQ(platform.joypadManager(), joypads);
  // Rebuilding must reuse the managers it finds. Adding them again would leave two of each on the
  // holder.
  EXPECT_EQ(holder->FindAll<OrvJoypadManager>().size(), 1u);
  EXPECT_EQ(holder->FindAll<engine::GamepadInputManager>().size(), 1u);
  // Function objects cannot be compared with each other, so the types of their targets are
  // compared to show that the new back-end received the default handler again.
  EXPECT_EQ(platform.OnSetVolume().target_type(), Orvana::DefaultVolumeHandler(world).target_type());
}

// On the Android player without a Java VM the back-end cannot be made.
TEST(OrvanaFailedCreation, LeavesNoHolderBehindAndTheErrorReachesEachCaller) {
  engine::World world{engine::WorldOptions{.consoleLog = false, .platform = engine::RunningPlatform::Android}};
  Orvana::Bind(world);
  // Repeated calls show that a failure is not remembered: each call tries again, throws again and
  // cleans up the holder it had begun.
  for (int call = 0; call < 3; ++call) {
    SCOPED_TRACE(call);
    EXPECT_THROW(Orvana::CheatMode(), std::logic_error);
    EXPECT_EQ(Orvana::callbackReceiver(), nullptr);
    EXPECT_EQ(LiveHolders(world), 0);
  }
  world.Step(0.01f);
  // LiveHolders skips objects pending destruction, so this checks after a step that the half-built
  // holders have really left the scene.
  EXPECT_TRUE(world.persistentScene().roots().empty());

  // Once the back-end can be made, the next call builds the one holder.
  world.platform(engine::RunningPlatform::Desktop);
  EXPECT_FALSE(Orvana::CheatMode());
  EXPECT_EQ(LiveHolders(world), 1);
  EXPECT_EQ(world.persistentScene().roots().size(), 1u);
}

TEST(OrvanaAcrossWorlds, EachNewWorldGetsItsOwnHolder) {
  for (int run = 0; run < 2; ++run) {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    // Each pass has its own sink, so a count of 1 belongs to this world alone.
    auto log = std::make_shared<engine::CaptureLogSink>();
    world.log().AddSink(log);
    Orvana::Bind(world);
    Orvana::instance();
    EXPECT_EQ(Orvana::callbackReceiver()->scene(), &world.persistentScene());
    EXPECT_EQ(log->Count("OrvanaSDK initializing for platform Desktop"), 1);
  }
}

TEST_F(PublisherTest, ARaisedErrorOfTheBackEndReachesTheCallerUnchanged) {
  Orvana::ShowAd("{orvana:ad.changescene}", [] {});
  try {
    // No frame has run since the first ad, so it is still pending and this one is refused.
    Orvana::ShowAd("{orvana:ad.changescene}", [] {});
    FAIL() << "a second ad was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "You can only show one ad at a time");
  }
}

// --- the default volume handler ---

struct VolumeCase {
  // Volumes given to the facade, and below them the attenuations expected in the mixer, in dB. The
  // mapping is 80 * volume - 80: 0.5 gives -40, and 1.25 gives 20 because nothing is clamped.
  float music, soundFx;
  float musicAttn, soundFxAttn;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing case, so it
// must stay in the namespace of VolumeCase.
void PrintTo(const VolumeCase& c, std::ostream* os) {
  *os << "music " << c.music << " to " << c.musicAttn << " dB, sound effects " << c.soundFx << " to " << c.soundFxAttn
      << " dB";
}

class DefaultVolumeHandler : public PublisherTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(DefaultVolumeHandler, MapsVolumesLinearlyToAttenuationWithoutClamping) {
  // Both parameters start at 99, which no case expects, so one that is never written fails the
  // test.
  auto mixer = AddSettings();
  Orvana::GameMusicVolume(GetParam().music);
  Orvana::GameSoundFxVolume(GetParam().soundFx);
  EXPECT_EQ(Param(*mixer, "GameMusicAttn"), GetParam().musicAttn);
  EXPECT_EQ(Param(*mixer, "GameSoundFxAttn"), GetParam().soundFxAttn);
}

INSTANTIATE_TEST_SUITE_P(Volumes, DefaultVolumeHandler,
                         ::testing::Values(VolumeCase{1, 0, 0, -80}, VolumeCase{0.5f, 1, -40, 0},
                                           VolumeCase{0, 0.5f, -80, -40}, VolumeCase{1.25f, -0.25f, 20, -100}));

TEST_F(PublisherTest, TheDefaultHandlerSetsTheListenerVolumeAndLogsIt) {
  AddSettings();
  world.CreateObject("player");
  Orvana::instance();
  world.Step(0.01f);  // the desktop back-end applies its master volume before its first frame
  EXPECT_EQ(world.audio().listenerVolume(), 1.0f);
  EXPECT_EQ(log->Count("Setting master volume to 1"), 1);

  Orvana::ShowAd("{orvana:ad.changescene}", [] {});
  // The ad lowers the volume within the call itself; no step is needed.
  EXPECT_EQ(world.audio().listenerVolume(), 0.2f);
  EXPECT_EQ(log->Count("Setting master volume to 0.2"), 1);
}

TEST_F(PublisherTest, WithoutSettingsTheListenerVolumeIsStillSet) {
  Orvana::ShowAd("{orvana:ad.changescene}", [] {});
  // Missing settings cost only the mixer part; the listener is still set to the ad's 0.2.
  EXPECT_EQ(world.audio().listenerVolume(), 0.2f);
  EXPECT_EQ(log->Messages(engine::LogLevel::Error), Lines{"No OrvanaSettings!"});
}

TEST_F(PublisherTest, SettingsWithoutAMixerAreReported) {
  AddSettings(/*withMixer=*/false);
  Orvana::GameMusicVolume(0.5f);
  EXPECT_EQ(log->Messages(engine::LogLevel::Error), Lines{"No mixer specified in OrvanaSettings!"});
}

TEST_F(PublisherTest, AParameterTheMixerDoesNotExposeIsReportedAndTheOtherIsStillSet) {
  auto settings = std::make_shared<OrvanaSettings>();
  settings->mixer = std::make_shared<engine::AudioMixer>();
  settings->mixer->Expose("Fx");
  // Only the sound effects name is redirected to the exposed parameter. The music name keeps its
  // default, which this mixer lacks.
  settings->mixerSoundFxAttn = "Fx";
  world.resources().Add("OrvanaSettings", settings);

  Orvana::GameSoundFxVolume(0.5f);
  EXPECT_EQ(log->Messages(engine::LogLevel::Error),
            Lines{"Mixer does not expose parameter [GameMusicAttn] for music attenuation"});
  // 80 * 0.5 - 80 = -40, written although the music parameter failed.
  EXPECT_EQ(Param(*settings->mixer, "Fx"), -40);
}

TEST_F(PublisherTest, SetVolumeCallbackReplacesTheDefaultHandler) {
  auto mixer = AddSettings();
  std::vector<float> received;
  Orvana::SetVolumeCallback([&](float v) { received.push_back(v); });
  Orvana::GameMusicVolume(0.5f);
  Orvana::ShowAd("{orvana:ad.changescene}", [] {});
  // The callback receives the master volume, not the music volume: setting music to 0.5 reports 1,
  // then the ad reports 0.2.
  EXPECT_EQ(received, (std::vector<float>{1.0f, 0.2f}));
  EXPECT_EQ(Param(*mixer, "GameMusicAttn"), 99);  // untouched by this layer
  EXPECT_EQ(log->Count("Setting master volume to 1"), 0);

  // A null callback is accepted. Later changes are still stored by the back-end but no longer
  // reach the old callback.
  Orvana::SetVolumeCallback(nullptr);
  Orvana::GameMusicVolume(0.25f);
  EXPECT_EQ(received.size(), 2u);
  EXPECT_EQ(Orvana::GameMusicVolume(), 0.25f);
}

TEST_F(PublisherTest, AVolumeCallbackMayReplaceItselfWhileItRuns) {
  // A one-shot handler that hands over to the game's own as it first runs.
  std::vector<std::string> calls;
  std::string name(64, 'h');  // a capture big enough to live outside the function object
  Orvana::SetVolumeCallback([&calls, name](float v) {
    // This replaces the function that is running. The next line still reads its captured name, so
    // the caller has to keep the old function alive until it returns.
    Orvana::SetVolumeCallback([&calls](float later) { calls.push_back(fmt::format("game {}", later)); });
    calls.push_back(fmt::format("{} {}", name.size(), v));
  });
  Orvana::GameMusicVolume(0.5f);
  Orvana::ShowAd("{orvana:ad.changescene}", [] {});
  EXPECT_EQ(calls, (std::vector<std::string>{"64 1", "game 0.2"}));
}

TEST(EventArguments, PrintInTheHostsTextForms) {
  EXPECT_EQ(ArgumentText(EventArgument{}), "");
  EXPECT_EQ(ArgumentText(true), "True");
  EXPECT_EQ(ArgumentText(false), "False");
  EXPECT_EQ(ArgumentText(int32_t{-3}), "-3");
  EXPECT_EQ(ArgumentText(0.2f), "0.2");
  // Text is bare here, while the call observer's lines put it in quotes.
  EXPECT_EQ(ArgumentText(std::string("a")), "a");
  // The numeric values are pinned, so renumbering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(Orvana::IconSize::Small), 1);
  EXPECT_EQ(static_cast<int>(Orvana::IconSize::Large), 2);
}

}  // namespace
}  // namespace tide
