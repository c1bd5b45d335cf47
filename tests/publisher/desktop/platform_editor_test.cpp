#include "publisher/desktop/platform_editor.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/java/java_exception.h"
#include "engine/preferences.h"
#include "engine/rect.h"
#include "publisher/publisher_fixture.h"

namespace tide {
namespace {

using testing::PublisherTest;
using Lines = std::vector<std::string>;

constexpr const char* kTag = "{orvana:ad.changescene}";
constexpr const char* kCaption = "Orvana Ad: {orvana:ad.changescene}\n\n(click to complete)";

// The instance is created first and the log cleared after it, so that lines written during
// creation do not count in the tests' exact comparisons. The callback records each master volume
// in order and captures the fixture, so it must not be called after the fixture is gone.
struct PlatformEditorTest : PublisherTest {
  PlatformEditorTest() {
    Orvana::instance();
    log->Clear();
    Orvana::SetVolumeCallback([this](float v) { volumes.push_back(v); });
  }
  // The static cast holds only because the instance made in this fixture is a PlatformEditor; the
  // cast itself does not check it.
  PlatformEditor& editor() { return static_cast<PlatformEditor&>(Orvana::instance()); }
  std::vector<float> volumes;
};

TEST_F(PlatformEditorTest, HostRequestsBecomeInfoLines) {
  Orvana::LogEvent("play", 0, 0, 0, "", "", "");
  Orvana::LogEvent("milestone", 1, -2, 3, "a", "b c", "d");
  Orvana::Event("t", {int32_t{1}, std::string("a")});
  Orvana::Event("t", {});
  // An empty argument keeps its place, so the line reads t(1,,a) and later values do not move up.
  Orvana::Event("t", {int32_t{1}, EventArgument{}, std::string("a")});
  Orvana::SetIconSize(Orvana::IconSize::Large);
  Orvana::SetIconSize(Orvana::IconSize::Small);
  Orvana::RequestReview();
  Orvana::OpenMoreGames();
  Orvana::Share("Look", "A parrot", "/tmp/shot.png");
  Orvana::LogInfo("info text");
  // Debug text is logged at the Info level too, so it appears in the same list as the rest.
  Orvana::LogDebug("debug text");
  EXPECT_EQ(log->Messages(engine::LogLevel::Info),
            (Lines{
                "Orvana: LogEvent(play,0,0,0,,,)",
                "Orvana: LogEvent(milestone,1,-2,3,a,b c,d)",
                "t(1,a)",
                "t()",
                "t(1,,a)",
                "Orvana: SetIconSize(Large) (when on iOS)",
                "Orvana: SetIconSize(Small) (when on iOS)",
                "Orvana: RequestReview() (when on mobile platform)",
                "Orvana: OpenMoreGames() (when on mobile platform)",
                "Orvana: Share(\"Look\",\"A parrot\",\"/tmp/shot.png\") (when on "
                "mobile platform)",
                "info text",
                "debug text",
            }));
}

TEST_F(PlatformEditorTest, ErrorsCarryTheExceptionsMessage) {
  std::runtime_error ex("disk full");
  // A Java exception's line carries its message, not its class name.
  engine::JavaException java("java.lang.IllegalStateException", "no store here", true, "\tat orvana.sdk.Orvana");
  Orvana::LogError("save failed", &ex);
  // Without an exception the message stands alone, with no empty brackets after it.
  Orvana::LogError("plain", nullptr);
  Orvana::LogError("more games failed", &java);
  EXPECT_EQ(log->Messages(engine::LogLevel::Error),
            (Lines{"save failed(disk full)", "plain", "more games failed(no store here)"}));
}

TEST_F(PlatformEditorTest, ReviewIfRelevantSaysTrueAndExperimentsGiveTheControl) {
  EXPECT_TRUE(Orvana::RequestReviewIfRelevant());
  EXPECT_EQ(log->Messages(), Lines{"Orvana: RequestReviewIfRelevant() (when on mobile platform)"});
  log->Clear();
  EXPECT_EQ(Orvana::GetExperiment("x", "control"), "control");
  EXPECT_TRUE(log->entries.empty());
}

struct FlagCase {
  const char* stored;  // nullptr: key unset
  bool expected;
};

// GoogleTest finds this by name and uses it to print the parameter in test output. The null check
// is needed because streaming a null character pointer is undefined.
void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << (c.stored ? c.stored : "unset") << " reads " << (c.expected ? "true" : "false");
}

class PlatformEditorFlags : public PlatformEditorTest, public ::testing::WithParamInterface<FlagCase> {};

// Only the exact text "true" turns a flag on: "True" and "1" read as false, and so does a key
// never set. Both flags are given the same text, so each case covers both keys.
TEST_P(PlatformEditorFlags, ComeFromThePreferenceStoreAsExactText) {
  if (GetParam().stored) {
    world.preferences().SetText("orv.editor.cheatmode", GetParam().stored);
    world.preferences().SetText("orv.editor.screenshotmode", GetParam().stored);
  }
  EXPECT_EQ(Orvana::CheatMode(), GetParam().expected);
  EXPECT_EQ(Orvana::ScreenshotMode(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, PlatformEditorFlags,
                         ::testing::Values(FlagCase{nullptr, false}, FlagCase{"true", true}, FlagCase{"True", false},
                                           FlagCase{"1", false}, FlagCase{"false", false}));

// The callback gets the starting volume of 1 once, not each frame: the second step adds nothing.
TEST_F(PlatformEditorTest, TheVolumeCallbackReceivesOneBeforeTheFirstFrame) {
  world.Step(0.01f);
  EXPECT_EQ(volumes, std::vector<float>{1.0f});
  world.Step(0.01f);
  EXPECT_EQ(volumes, std::vector<float>{1.0f});
}

// The callback is sent the master volume, not the value written. Setting music to 0.5 sends 1, the
// ad sends 0.2, and setting sound effects to 0.3 during the ad sends 0.2 again, so a volume change
// cannot make the game loud under an ad.
TEST_F(PlatformEditorTest, WritingAVolumeReappliesTheMasterVolume) {
  Orvana::GameMusicVolume(0.5f);
  EXPECT_EQ(volumes, std::vector<float>{1.0f});
  EXPECT_EQ(Orvana::GameMusicVolume(), 0.5f);
  Orvana::ShowAd(kTag, [] {});
  Orvana::GameSoundFxVolume(0.3f);
  EXPECT_EQ(volumes, (std::vector<float>{1.0f, 0.2f, 0.2f}));
  EXPECT_EQ(Orvana::GameSoundFxVolume(), 0.3f);
}

TEST_F(PlatformEditorTest, AnAdIsAButtonThatFinishesItWhenClicked) {
  int calls = 0;
  world.Step(0.01f);
  volumes.clear();
  Orvana::ShowAd(kTag, [&] { ++calls; });
  EXPECT_EQ(volumes, std::vector<float>{0.2f});

  world.Step(0.01f);
  const auto* button = gui().FindButton(kCaption);
  ASSERT_NE(button, nullptr);
  // Ten pixels in from each edge of a 1280 by 720 screen: 1280 - 20 = 1260 and 720 - 20 = 700.
  EXPECT_EQ(button->rect, (engine::Rect{10, 10, 1260, 700}));
  EXPECT_EQ(calls, 0);

  // The click only takes effect when the next step draws the GUI, so the callback count is checked
  // after that step.
  ASSERT_TRUE(gui().Click(kCaption));
  world.Step(0.01f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(volumes, (std::vector<float>{0.2f, 1.0f}));
  EXPECT_TRUE(log->Contains("AdComplete received, calling callback std::function<void()> and resetting!"));

  world.Step(0.01f);
  EXPECT_TRUE(gui().drawn().empty());
  EXPECT_EQ(calls, 1);
}

// The refused call throws but has already replaced the tag, so the button shows the second ad's
// caption while the pending callback is still the first one. The click therefore completes the
// first ad.
TEST_F(PlatformEditorTest, ASecondAdWhilePendingIsRefusedButItsTagIsShown) {
  int first = 0, second = 0;
  Orvana::ShowAd(kTag, [&] { ++first; });
  EXPECT_THROW(Orvana::ShowAd("{orvana:ad.other}", [&] { ++second; }), std::runtime_error);
  world.Step(0.01f);
  ASSERT_EQ(gui().drawn().size(), 1u);
  EXPECT_EQ(gui().drawn()[0].caption, "Orvana Ad: {orvana:ad.other}\n\n(click to complete)");
  gui().ClickFirst();
  world.Step(0.01f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// The callback is cleared only after it returns. When it throws, the error is logged and the world
// goes on, the volume stays at 0.2 and the button remains, so a second click runs the same
// callback again.
TEST_F(PlatformEditorTest, ACallbackThatFailsLeavesTheAdPendingAndAClickRetriesIt) {
  int attempts = 0;
  Orvana::ShowAd(kTag, [&] {
    if (++attempts == 1) throw std::runtime_error("scene missing");
  });
  world.Step(0.01f);
  gui().ClickFirst();
  world.Step(0.01f);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(editor().masterVolume(), 0.2f);
  EXPECT_TRUE(editor().adCallback);
  EXPECT_EQ(log->Messages(engine::LogLevel::Error),
            Lines{"PlatformEditor on OrvanaSDK failed in OnGui: scene missing"});

  ASSERT_TRUE(gui().Click(kCaption));
  world.Step(0.01f);
  EXPECT_EQ(attempts, 2);
  EXPECT_FALSE(editor().adCallback);
  EXPECT_EQ(editor().masterVolume(), 1.0f);
}

// Uses its own world because the platform is fixed when the world is made. The ad is shown on the
// component directly, and no button is drawn for it on this platform.
TEST(PlatformEditorOnIPhone, DrawsNoAdButton) {
  engine::World world{engine::WorldOptions{.consoleLog = false, .platform = engine::RunningPlatform::IPhone}};
  auto& editor = world.CreateObject("holder").Add<PlatformEditor>();
  editor.ShowAd(kTag, [] {});
  world.Step(0.01f);
  EXPECT_TRUE(world.gui().headless()->drawn().empty());
}

}  // namespace
}  // namespace tide
