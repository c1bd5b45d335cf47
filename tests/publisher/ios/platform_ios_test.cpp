/*
 * Drives the iOS back-end from both sides: the game side calls the Orvana facade, and the app side
 * installs a host with TideIOSSetHost and answers with TideIOSSendMessage. A sent message names
 * its target object and method and waits for the next world step, so a test sends, calls Frame()
 * and only then looks at the log or the recorded values. Calls made straight on the back-end, or
 * through engine::Deliver, act at once and need no frame. The installed host is not part of the
 * world, so the fixture has to reset it around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/java/java_exception.h"
#include "engine/messages.h"
#include "publisher/ios/ios_host.h"
#include "publisher/ios/platform_ios.h"
#include "publisher/publisher_fixture.h"

namespace tide::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct IOSTest : PublisherTest {
  IOSTest() : PublisherTest(engine::RunningPlatform::IPhone) { ios::ResetHost(); }
  // RecordingApp hands the host a pointer to a local of the test body. That local is gone by now,
  // so the host must go too, before another test shows an ad.
  ~IOSTest() override { ios::ResetHost(); }

  // Builds the back-end if no call has done so yet. The reference cast throws std::bad_cast if
  // another back-end was chosen, which fails the test.
  PlatformIOS& platform() { return dynamic_cast<PlatformIOS&>(Orvana::instance()); }
  void Frame() { world.Step(1.0f / 60.0f); }

  // A volume callback that records what it gets.
  std::vector<float>& CaptureVolumes() {
    // The callback captures the fixture and appends to its member. The returned reference is that
    // same vector, so a test sees later volumes through it and may clear it between cases.
    Orvana::SetVolumeCallback([this](float v) { volumes.push_back(v); });
    return volumes;
  }
  std::vector<float> volumes;
};

// An iOS app that records its ad requests and answers only when told.
struct RecordingApp {
  // A plain function pointer carries no state, so the app travels as the context. The tag is
  // copied into a string here, and no completion is sent: the ad stays open until the test sends
  // AdComplete.
  static void ShowAd(void* context, const char* tag) { static_cast<RecordingApp*>(context)->tags.push_back(tag); }
  void Install() {
    TideIOSHost host{this, &RecordingApp::ShowAd};
    TideIOSSetHost(&host);
  }
  std::vector<std::string> tags;
};

// The two lines differ only in how the callback prints. An empty one prints as nothing, which
// leaves two spaces before "and".
constexpr const char* kAdCompleteLine = "AdComplete received, calling callback std::function<void()> and resetting!";
constexpr const char* kAdCompleteNoneLine = "AdComplete received, calling callback  and resetting!";

TEST_F(IOSTest, TheIPhoneGetsTheIOSBackEndWithItsFixedAnswers) {
  EXPECT_FALSE(Orvana::CheatMode());
  EXPECT_NE(dynamic_cast<PlatformIOS*>(&Orvana::instance()), nullptr);
  EXPECT_FALSE(Orvana::ScreenshotMode());
  EXPECT_TRUE(Orvana::RequestReviewIfRelevant());
  EXPECT_EQ(Orvana::GetExperiment("exp", "control"), "control");
  Orvana::GameMusicVolume(0.3f);
  Orvana::GameSoundFxVolume(0.3f);
  EXPECT_EQ(Orvana::GameMusicVolume(), 1.0f);
  EXPECT_EQ(Orvana::GameSoundFxVolume(), 1.0f);
  // Drops the lines logged while the back-end was built, so the empty log below speaks for these
  // four calls alone.
  log->Clear();
  Orvana::SetIconSize(Orvana::IconSize::Large);
  Orvana::RequestReview();
  Orvana::OpenMoreGames();
  Orvana::Share("c", "t", "p");
  EXPECT_THAT(log->Messages(), IsEmpty());
}

TEST_F(IOSTest, LoggingGoesToTheEngineLog) {
  Orvana::instance();
  log->Clear();
  Orvana::LogEvent("play", 1, 2, 3, "a", "b", "c");
  Orvana::LogDebug("dbg");
  Orvana::LogInfo("inf");
  // The arguments are joined with commas inside parentheses. An empty argument prints as nothing
  // but keeps its comma, hence "(1,a,)".
  Orvana::Event("{orvana:event.x:y}", {int32_t{1}, std::string("a"), std::monostate{}});
  Orvana::Event("t", {});
  EXPECT_THAT(log->Messages(engine::LogLevel::Info),
              ElementsAre("play", "dbg", "inf", "{orvana:event.x:y}(1,a,)", "t()"));
  std::runtime_error e("boom");
  // Only the exception's message reaches the log line; its Java class name and stack trace do not.
  engine::JavaException java("java.lang.IllegalStateException", "no store here", true, "\tat orvana.sdk.Orvana");
  Orvana::LogError("x", nullptr);
  Orvana::LogError("x", &e);
  Orvana::LogError("x", &java);
  EXPECT_THAT(log->Messages(engine::LogLevel::Error), ElementsAre("x", "x(boom)", "x(no store here)"));
}

TEST_F(IOSTest, SetVolumeWithTheDefaultHandlerSetsListenerAndBothAttenuations) {
  // Both parameters start at 99 in this mixer, so the zeros below prove that the handler wrote
  // them. They come from the music and sound volumes, which stay at 1 on iOS, and not from the 0.5
  // sent here.
  auto mixer = AddSettings();
  Orvana::instance();
  TideIOSSendMessage("OrvanaSDK", "SetVolume", "0.5");
  EXPECT_EQ(world.audio().listenerVolume(), 1.0f);  // waits for the frame
  Frame();
  EXPECT_EQ(world.audio().listenerVolume(), 0.5f);
  EXPECT_EQ(Param(*mixer, "GameMusicAttn"), 0.0f);
  EXPECT_EQ(Param(*mixer, "GameSoundFxAttn"), 0.0f);
}

TEST_F(IOSTest, SetVolumeTakesOnlyAWholeFiniteDecimalNumber) {
  struct Row {
    const char* text;
    std::optional<float> volume;
  };
  const Row rows[] = {
      {"0.25", 0.25f},
      {"1", 1.0f},
      {"0", 0.0f},
      {"-0.5", -0.5f},
      {"1e-1", 0.1f},
      {"2.5E0", 2.5f},
      {"1.25", 1.25f},
      // White space around the number and a leading "+", as hosts send them.
      {" 0.5", 0.5f},
      {"0.5 ", 0.5f},
      {"+0.5", 0.5f},
      {"\t+0.75\r\n", 0.75f},
      {"  -0.5  ", -0.5f},
      {"+1e-1", 0.1f},
      {"abc", {}},
      {"", {}},
      {"   ", {}},
      {"+", {}},
      {"+-0.5", {}},
      {"++0.5", {}},
      {"+ 0.5", {}},
      {"- 0.5", {}},
      {"0. 5", {}},
      {"0,5", {}},
      {" 0,5 ", {}},
      {"0.5x", {}},
      {"0.5 x", {}},
      {"0x1p-1", {}},
      {"NaN", {}},
      {" NaN ", {}},
      {"nan", {}},
      {"Infinity", {}},
      {"inf", {}},
      {"+inf", {}},
      {"-inf", {}},
      {"1e999", {}},
      {" +1e999", {}},
  };
  auto& got = CaptureVolumes();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    got.clear();
    log->Clear();
    // Delivers to the holder directly, so each row is finished without a frame. The holder exists
    // because CaptureVolumes() has already called the facade.
    engine::Deliver(*Orvana::callbackReceiver(), "SetVolume", std::string(row.text));
    if (row.volume) {
      EXPECT_THAT(got, ElementsAre(*row.volume));
    } else {
      EXPECT_THAT(got, IsEmpty());
    }
    // Text that is no number is dropped silently, unlike a null volume, which the next test
    // expects as an error.
    EXPECT_THAT(log->Messages(), IsEmpty());
  }
}

TEST_F(IOSTest, SetVolumeWithoutAVolumeOrWithoutAHandlerReportsIt) {
  auto& got = CaptureVolumes();
  TideIOSSendMessage("OrvanaSDK", "SetVolume", nullptr);
  Frame();
  // The backslash keeps the two question marks and the parenthesis from forming a trigraph; the
  // text compared is the same as without it.
  EXPECT_THAT(log->Messages(engine::LogLevel::Error), ElementsAre("Provided volume is null (?\?)"));
  Orvana::SetVolumeCallback(nullptr);
  log->Clear();
  TideIOSSendMessage("OrvanaSDK", "SetVolume", "0.5");
  Frame();
  EXPECT_THAT(log->Messages(engine::LogLevel::Error), ElementsAre("No volume handler (?\?)"));
  EXPECT_THAT(got, IsEmpty());
}

TEST_F(IOSTest, WithoutAnAppTheAdEndsAtTheNextFrameOnTheMainThread) {
  int runs = 0;
  Orvana::ShowAd("{orvana:ad.changescene}", [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(log->Contains("Orvana: ShowAd({orvana:ad.changescene}) (no iOS host installed; the ad ends at once)"));
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(log->Count(kAdCompleteLine), 1);
  // A second frame shows that the ad ended once and is not completed again.
  Frame();
  EXPECT_EQ(runs, 1);
}

TEST_F(IOSTest, EveryAdAskedForRunsItsCallbackOnceEvenWhenASecondComesBeforeTheFirstEnds) {
  RecordingApp app;
  app.Install();
  std::vector<int> ran;
  Orvana::ShowAd("first", [&] { ran.push_back(1); });
  Orvana::ShowAd("second", [&] { ran.push_back(2); });
  EXPECT_THAT(app.tags, ElementsAre("first", "second"));
  // With a host installed no ad ends by itself, so a frame without an answer runs nothing.
  Frame();
  EXPECT_THAT(ran, IsEmpty());

  TideIOSSendMessage("OrvanaSDK", "AdComplete", nullptr);
  Frame();
  EXPECT_THAT(ran, ElementsAre(1));
  // Each AdComplete takes the oldest waiting callback. The first answer ran 1; of these two, one
  // runs 2 and the other finds nothing, which gives two lines with a callback and one without.
  TideIOSSendMessage("OrvanaSDK", "AdComplete", nullptr);
  TideIOSSendMessage("OrvanaSDK", "AdComplete", nullptr);  // one too many: runs nothing
  Frame();
  EXPECT_THAT(ran, ElementsAre(1, 2));
  EXPECT_EQ(log->Count(kAdCompleteLine), 2);
  EXPECT_EQ(log->Count(kAdCompleteNoneLine), 1);
}

TEST_F(IOSTest, AdCompleteWithNothingPendingOnlyLogs) {
  Orvana::instance();
  log->Clear();
  platform().AdComplete();
  EXPECT_THAT(log->Messages(), ElementsAre(kAdCompleteNoneLine));
}

TEST_F(IOSTest, ACallbackThatFailsIsLoggedAndNotRunAgain) {
  RecordingApp app;
  app.Install();
  int runs = 0;
  Orvana::ShowAd("a", [&] {
    ++runs;
    throw std::runtime_error("the scene is gone");
  });
  TideIOSSendMessage("OrvanaSDK", "AdComplete", nullptr);
  // The callback is used up even though it throws, so this second answer finds none. The exception
  // does not leave Frame() either: it becomes one error line that names the component, the object
  // and the method.
  TideIOSSendMessage("OrvanaSDK", "AdComplete", nullptr);
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_THAT(log->Messages(engine::LogLevel::Error),
              ElementsAre("PlatformIOS on OrvanaSDK failed in AdComplete: the scene is gone"));
}

TEST_F(IOSTest, AMessageToAnObjectThatIsNotThereIsReported) {
  Orvana::instance();
  TideIOSSendMessage("Nobody", "AdComplete", nullptr);
  // Here the object exists but nothing on it takes the method. Both cases give the same kind of
  // warning, in the order sent.
  TideIOSSendMessage("OrvanaSDK", "Unknown", "x");
  Frame();
  EXPECT_THAT(log->Messages(engine::LogLevel::Warning), ElementsAre("Message AdComplete to Nobody has no receiver",
                                                                    "Message Unknown to OrvanaSDK has no receiver"));
}

}  // namespace
}  // namespace tide::testing
