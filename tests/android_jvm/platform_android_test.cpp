#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "android_jvm/android_fixture.h"
#include "engine/capture_log_sink.h"
#include "engine/java/java_exception.h"

namespace tide::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The back-end is built by the first call that needs it, so its volume proxy is handed over before
// the first isCheatMode(). The second CheatMode() asks the host again but builds nothing: two
// isCheatMode() entries, one initializing line.
TEST_F(AndroidTest, FirstCallBuildsTheBackEndAndHandsTheHostItsVolumeProxy) {
  EXPECT_FALSE(Orvana::CheatMode());
  EXPECT_FALSE(Orvana::CheatMode());
  EXPECT_THAT(host.calls(), ElementsAre("setVolumeCallback(VolumeCallback)", "isCheatMode()", "isCheatMode()"));
  EXPECT_EQ(log->Count("OrvanaSDK initializing for platform Android"), 1);
  EXPECT_NE(dynamic_cast<PlatformAndroid*>(&Orvana::instance()), nullptr);
}

// One operation with everything it may cause. Both lists are compared for equality, so an empty
// list states that the operation makes no host call or logs nothing, as with Event, which does
// neither.
struct ContractRow {
  const char* name;
  std::function<void()> call;
  std::vector<std::string> javaCalls;
  std::vector<std::string> logLines;  // "info: ..." / "error: ..."
};

// Turns each entry into one string such as "error: x(boom)", so that a row checks level and text
// together. Entries() returns a copy taken under the sink's lock, so a host thread may go on
// logging while this loop runs.
std::vector<std::string> Lines(const SharedCaptureLogSink& sink) {
  std::vector<std::string> out;
  for (const auto& e : sink.Entries()) out.push_back(std::string(engine::LogLevelName(e.level)) + ": " + e.message);
  return out;
}

TEST_F(AndroidTest, EveryOperationMakesItsHostCallWithItsArgumentsInOrder) {
  const std::vector<ContractRow> rows = {
      {"LogEvent",
       [] { Orvana::LogEvent("play", 1, -2, 2147483647, "a", "b", "c"); },
       {R"(logEvent("play", 1, -2, 2147483647, "a", "b", "c"))"},
       {}},
      {"LogDebug", [] { Orvana::LogDebug("dbg"); }, {R"(logDebug("dbg"))"}, {"info: dbg"}},
      {"LogInfo", [] { Orvana::LogInfo("inf"); }, {R"(logInfo("inf"))"}, {"info: inf"}},
      {"LogError", [] { Orvana::LogError("x", nullptr); }, {R"(logError("x", ""))"}, {"error: x"}},
      {"LogError with a C++ error",
       [] {
         // A C++ error carries no Java stack trace, so the host gets the same empty second
         // argument as for nullptr. Only the log line differs: the message is added in brackets,
         // giving "x(boom)".
         std::runtime_error e("boom");
         Orvana::LogError("x", &e);
       },
       {R"(logError("x", ""))"},
       {"error: x(boom)"}},
      {"Event", [] { Orvana::Event("{orvana:event.getparrot:player collects the parrot}", {int32_t{1}}); }, {}, {}},
      {"ShowAd",
       [] { Orvana::ShowAd("{orvana:ad.changescene}", [] {}); },
       {R"(showAd("{orvana:ad.changescene}", AdCompletionCallback))"},
       {}},
      {"SetIconSize Large", [] { Orvana::SetIconSize(Orvana::IconSize::Large); }, {"setIconSize(2)"}, {}},
      {"SetIconSize Small", [] { Orvana::SetIconSize(Orvana::IconSize::Small); }, {"setIconSize(1)"}, {}},
      {"CheatMode", [] { Orvana::CheatMode(); }, {"isCheatMode()"}, {}},
      {"ScreenshotMode", [] { Orvana::ScreenshotMode(); }, {"isScreenshotMode()"}, {}},
      {"GameMusicVolume read", [] { Orvana::GameMusicVolume(); }, {"getMusicVolume()"}, {}},
      // The host announces a changed volume on its own thread, through the volume proxy.
      {"GameMusicVolume write",
       [] { Orvana::GameMusicVolume(0.25f); },
       {"setMusicVolume(0.25)"},
       {std::string("info: ") + kHandlerLine}},
      {"GameSoundFxVolume read", [] { Orvana::GameSoundFxVolume(); }, {"getSoundFxVolume()"}, {}},
      {"GameSoundFxVolume write",
       [] { Orvana::GameSoundFxVolume(0.75f); },
       {"setSoundFxVolume(0.75)"},
       {std::string("info: ") + kHandlerLine}},
      {"RequestReview", [] { Orvana::RequestReview(); }, {"requestReview()"}, {}},
      {"RequestReviewIfRelevant", [] { Orvana::RequestReviewIfRelevant(); }, {"requestReviewIfRelevant()"}, {}},
      {"OpenMoreGames", [] { Orvana::OpenMoreGames(); }, {"openMoreGames()"}, {}},
      {"Share",
       [] { Orvana::Share("Look", "I found the parrot", "/sdcard/shot.png"); },
       {R"(share("Look", "I found the parrot", "/sdcard/shot.png"))"},
       {}},
      {"GetExperiment",
       [] { Orvana::GetExperiment("exp1", "control"); },
       {R"(getExperiment("exp1", "control"))"},
       {"info: Calling Android SDK to get experiment with id exp1 control is control",
        "info: Android SDK returned value=control for experiment with id exp1 control is control"}},
  };
  // Built before the loop, so that setVolumeCallback and the initializing line fall to the first
  // clear and are not counted against the first row.
  Orvana::instance();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    host.clearCalls();
    log->Clear();
    row.call();
    // The volume rows expect a line written by a host thread, which may come after the call has
    // returned. No frame runs in this loop, so the queued volume actions stay queued and their own
    // reads of the volume do not show up in a later row.
    ASSERT_TRUE(host.awaitIdle(10000));
    EXPECT_EQ(host.calls(), row.javaCalls);
    EXPECT_EQ(Lines(*log), row.logLines);
  }
}

// Guards against caching in the back-end: each value is changed on the host's side between reads,
// and the next read must show it. Volumes cross the bridge as floats with no conversion, so exact
// equality holds even for 0.3f.
TEST_F(AndroidTest, ResultsAreTheHostsAskedAnewOnEveryRead) {
  host.setCheatMode(true);
  EXPECT_TRUE(Orvana::CheatMode());
  host.setCheatMode(false);
  EXPECT_FALSE(Orvana::CheatMode());
  host.setScreenshotMode(true);
  EXPECT_TRUE(Orvana::ScreenshotMode());
  host.setReviewRelevant(true);
  EXPECT_TRUE(Orvana::RequestReviewIfRelevant());
  host.setReviewRelevant(false);
  EXPECT_FALSE(Orvana::RequestReviewIfRelevant());

  host.changeVolumes(0.3f, 0.7f);
  EXPECT_EQ(Orvana::GameMusicVolume(), 0.3f);
  EXPECT_EQ(Orvana::GameSoundFxVolume(), 0.7f);
  Orvana::GameMusicVolume(0.125f);
  EXPECT_EQ(Orvana::GameMusicVolume(), 0.125f);
  Orvana::SetIconSize(Orvana::IconSize::Large);
  EXPECT_EQ(host.iconSize(), 2);

  host.setExperiment("exp1", "variant-b");
  ASSERT_TRUE(host.awaitIdle(10000));  // the host announces its volume changes on its own threads
  // Drops the handler lines left by the two volume changes above. One that arrived after this
  // point would break the exact match below, hence the wait before it.
  log->Clear();
  EXPECT_EQ(Orvana::GetExperiment("exp1", "control"), "variant-b");
  EXPECT_THAT(log->Messages(),
              ElementsAre("Calling Android SDK to get experiment with id exp1 control is control",
                          "Android SDK returned value=variant-b for experiment with id exp1 control is control"));
}

// JNI's own string form is modified UTF-8, which writes a character beyond the basic plane as two
// surrogates of three bytes each, where standard UTF-8 uses four bytes. The parrot therefore shows
// up a bridge that hands the bytes over unconverted; accents and CJK alone would not.
TEST_F(AndroidTest, TextsKeepEveryCharacterBothWays) {
  const std::string text = "Caf\u00e9 \U0001F99C \u4e2d";  // accents, a parrot outside the basic plane, CJK
  // The text serves as both id and value, so one lookup sends it to Java and brings it back. The
  // added "!" tells the stored value from an echo of the id.
  host.setExperiment(text, text + "!");
  EXPECT_EQ(Orvana::GetExperiment(text, "c"), text + "!");
  host.clearCalls();
  Orvana::Share(text, "", "");
  EXPECT_THAT(host.calls(), ElementsAre("share(\"" + text + "\", \"\", \"\")"));
}

TEST_F(AndroidTest, HostErrorsReachTheCallerWithTheirJavaTypeMessageAndStackTrace) {
  Orvana::instance();
  host.failNext("openMoreGames", "no store here");
  try {
    Orvana::OpenMoreGames();
    FAIL() << "expected a JavaException";
  } catch (const engine::JavaException& e) {
    EXPECT_EQ(e.javaType(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.javaMessage(), "no store here");
    EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: no store here");
    // The trace starts at the frame that threw and also names the SDK method the game called. The
    // checks stop before the line numbers, so edits to the Java sources do not break them.
    EXPECT_THAT(e.stackTrace(), StartsWith("\tat orvana.sdk.OrvanaHost.enter(OrvanaHost.java:"));
    EXPECT_THAT(e.stackTrace(), HasSubstr("\tat orvana.sdk.Orvana.openMoreGames(Orvana.java:"));
    EXPECT_EQ(engine::ErrorText(e), std::string(e.what()) + "\n" + e.stackTrace());

    // LogError hands the host the Java stack trace and logs the exception's message alone.
    host.clearCalls();
    log->Clear();
    Orvana::LogError("More games failed", &e);
    EXPECT_THAT(log->Messages(engine::LogLevel::Error), ElementsAre("More games failed(no store here)"));
    EXPECT_THAT(host.calls(), ElementsAre("logError(\"More games failed\", \"" + e.stackTrace() + "\")"));
  }
  // The next call goes through again.
  EXPECT_NO_THROW(Orvana::OpenMoreGames());
}

TEST_F(AndroidTest, AdCompletedTwiceRunsItsCallbackOnceOnTheMainThreadAtTheNextFrame) {
  int runs = 0;
  std::thread::id ranOn;
  Orvana::ShowAd("{orvana:ad.changescene}", [&] {
    ++runs;
    ranOn = std::this_thread::get_id();
  });
  ASSERT_EQ(host.pendingAds(), 1);
  // The argument is how many times the host completes this one ad. Both completions reach the
  // handler and log a line, but the callback may run only once.
  ASSERT_TRUE(host.completeAd(2));
  ASSERT_TRUE(host.awaitIdle(10000));
  EXPECT_EQ(runs, 0);  // queued, not run, until the frame
  EXPECT_EQ(log->Count(kHandlerLine), 2);

  world.Step(1.0f / 60.0f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // A further frame shows that the second completion was not merely put off to a later pass.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(runs, 1);
}

TEST_F(AndroidTest, CallbacksOfOneFrameRunInArrivalOrder) {
  std::vector<std::string> order;
  Orvana::ShowAd("first asked", [&] { order.push_back("first asked"); });
  Orvana::ShowAd("second asked", [&] { order.push_back("second asked"); });
  Orvana::GameMusicVolume(0.5f);  // the host announces it on its own thread
  // Set after the volume write and still in time: the announcement is only queued, and the
  // callback is looked up when the queued action runs in the frame below.
  Orvana::SetVolumeCallback([&](float v) { order.push_back("volume " + engine::NumberText(v)); });
  ASSERT_TRUE(host.awaitIdle(10000));
  // The host ends the ads in the other order: arrival, not request, decides.
  ASSERT_TRUE(host.completeAd(1));
  ASSERT_TRUE(host.awaitIdle(10000));
  // Marks the moment before any frame. With "-" in front, the volume callback is shown not to have
  // run during the waits, although its announcement had already arrived.
  order.push_back("-");
  ASSERT_TRUE(host.completeAd(1));
  HostThenFrame();
  EXPECT_THAT(order, ElementsAre("-", "volume 0.5", "first asked", "second asked"));
}

// The pass must catch errors call by call. The first callback throws a C++ exception, the second
// lets a Java one through from RequestReview, and the third must still run. The wait after each
// completion fixes the arrival order at 1, 2, 3.
TEST_F(AndroidTest, AFailingCallbackIsLoggedAndTheOnesAfterItStillRun) {
  std::vector<int> ran;
  Orvana::ShowAd("a", [&] {
    ran.push_back(1);
    throw std::runtime_error("the scene is gone");
  });
  Orvana::ShowAd("b", [&] {
    ran.push_back(2);
    host.failNext("requestReview", "no review");
    Orvana::RequestReview();
  });
  Orvana::ShowAd("c", [&] { ran.push_back(3); });
  ASSERT_TRUE(host.completeAd(1));
  ASSERT_TRUE(host.awaitIdle(10000));
  ASSERT_TRUE(host.completeAd(1));
  ASSERT_TRUE(host.awaitIdle(10000));
  ASSERT_TRUE(host.completeAd(1));
  HostThenFrame();

  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
  auto errors = log->Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  // A C++ error is reported with its type and message; a Java error, checked next, also brings its
  // stack trace on the following lines.
  EXPECT_EQ(errors[0], "Scheduled call failed: std::runtime_error: the scene is gone");
  EXPECT_THAT(errors[1], StartsWith("Scheduled call failed: java.lang.IllegalStateException: no review\n"
                                    "\tat orvana.sdk.OrvanaHost.enter(OrvanaHost.java:"));
}

TEST_F(AndroidTest, ACallbackQueuedFromTheMainThreadDuringThePassRunsInTheSamePass) {
  std::vector<int> ran;
  Orvana::ShowAd("a", [&] {
    ran.push_back(1);
    // Calls the handler directly, without a host thread, to queue from inside the running pass.
    // Such a call still belongs to this pass, whereas one appended by a host thread meanwhile
    // waits for the next, as the test after this one shows.
    auto inner =
        std::make_shared<PlatformAndroid::AdCompletionHandler>(platform().callList(), [&] { ran.push_back(2); });
    inner->onCompleted();
  });
  ASSERT_TRUE(host.completeAd(1));
  HostThenFrame();
  EXPECT_THAT(ran, ElementsAre(1, 2));
}

// A pass holds the list's lock only to take the queue: a host thread that completes an ad
// while a callback runs writes its line and appends at once, and its callback runs at the
// next pass.
TEST_F(AndroidTest, AHostThreadCompletingDuringAPassLogsAndAppendsAtOnceAndRunsAtTheNextPass) {
  std::vector<std::string> ran;
  bool loggedDuringThePass = false;
  bool appendedDuringThePass = false;
  Orvana::ShowAd("a", [&] {
    ran.push_back("a");
    // A failed ASSERT here leaves only the callback, not the test; the two flags checked after the
    // frame then stay false and report it.
    ASSERT_TRUE(host.completeAd(1));  // "b", on a host thread
    // Gives the host thread at least five seconds, 500 rounds of 10 ms. If the pass held the
    // list's lock while callbacks run, the append could not happen before this callback returned,
    // and the loop would run out.
    for (int i = 0; i < 500 && !appendedDuringThePass; ++i) {
      // The size is read before the log, and the order matters. The line is written before the
      // append, so once "b" is in the list its line must be there too. Read the other way round,
      // the log could be looked at just before the line came and the loop would end with
      // loggedDuringThePass false. The size is 1 because the pass has already taken "a" out.
      appendedDuringThePass = platform().callList()->size() == 1;
      loggedDuringThePass = log->Count(kHandlerLine) == 2;  // written before the append
      if (!appendedDuringThePass) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  Orvana::ShowAd("b", [&] { ran.push_back("b"); });
  ASSERT_TRUE(host.completeAd(1));
  HostThenFrame();
  EXPECT_TRUE(loggedDuringThePass);
  EXPECT_TRUE(appendedDuringThePass);
  EXPECT_THAT(ran, ElementsAre("a"));
  HostThenFrame();
  EXPECT_THAT(ran, ElementsAre("a", "b"));
}

TEST_F(AndroidTest, HostVolumeChangesReachTheVolumeCallbackAtTheNextFrameWithTheVolumeThen) {
  std::vector<float> got;
  std::vector<std::thread::id> threads;
  Orvana::SetVolumeCallback([&](float v) {
    got.push_back(v);
    threads.push_back(std::this_thread::get_id());
  });
  host.changeVolumes(0.4f, 0.9f);
  host.changeVolumes(0.6f, 0.9f);
  ASSERT_TRUE(host.awaitIdle(10000));
  EXPECT_TRUE(got.empty());
  // Leaves only the reads made by the frame in the record: one getMusicVolume() for each
  // announcement, so 0.4 is never delivered.
  host.clearCalls();
  world.Step(1.0f / 60.0f);
  // Both announcements read the music volume when they run, as the master volume.
  EXPECT_THAT(got, ElementsAre(0.6f, 0.6f));
  EXPECT_THAT(threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
  EXPECT_THAT(host.calls(), ElementsAre("getMusicVolume()", "getMusicVolume()"));
}

TEST_F(AndroidTest, TheDefaultVolumeHandlerTurnsHostVolumesIntoListenerAndMixer) {
  // The fixture exposes both parameters at 99, so the values read below can only come from the
  // volume handler.
  auto mixer = AddSettings();
  Orvana::instance();
  host.changeVolumes(0.5f, 0.25f);
  HostThenFrame();
  EXPECT_EQ(world.audio().listenerVolume(), 0.5f);
  float music = 0, soundFx = 0;
  ASSERT_TRUE(mixer->ReadParameter("GameMusicAttn", music));
  ASSERT_TRUE(mixer->ReadParameter("GameSoundFxAttn", soundFx));
  // Both expected values lie on the line (volume - 1) * 80: music at 0.5 gives -40, sound effects
  // at 0.25 give -60.
  EXPECT_EQ(music, -40.0f);
  EXPECT_EQ(soundFx, -60.0f);
  EXPECT_TRUE(log->Contains("Setting master volume to 0.5"));
}

TEST_F(AndroidTest, AVolumeChangeWithoutAVolumeCallbackOnlyWarns) {
  // Null takes away the default handler too, so the queued announcement finds nothing to call and
  // must warn instead of failing.
  Orvana::SetVolumeCallback(nullptr);
  host.announceVolumes();
  HostThenFrame();
  EXPECT_THAT(log->Messages(engine::LogLevel::Warning),
              ElementsAre("No volume listener (_target=OrvanaSDK (PlatformAndroid), OnSetVolume is null)"));
}

// Asks the JVM to collect, and gives its cleaner a moment to release what it collected.
bool CollectGarbageUntil(const std::function<bool()>& done) {
  // System.gc() is only a request, and what it frees is released later on another thread. So the
  // condition is tried up to 500 times, 10 ms apart, and false means it never came true.
  auto gc = engine::JavaClass("java.lang.System").GetStaticMethod<void()>("gc");
  for (int i = 0; i < 500; ++i) {
    gc();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(AndroidTest, AGoneBackEndIsFreedWithItsQueueOnceTheHostDropsItsVolumeProxy) {
  Orvana::instance();
  // Held weakly, so that the test itself does not keep the list alive and expired() tells when its
  // last owner has let go.
  std::weak_ptr<PlatformAndroid::CallList> oldList = platform().callList();
  world.Destroy(*Orvana::callbackReceiver());
  world.Step(1.0f / 60.0f);
  // The host still holds the old proxy and announces into a list that no pass runs any more.
  host.announceVolumes();
  ASSERT_TRUE(host.awaitIdle(10000));
  // The next call builds a new back-end, which hands the host its own proxy instead.
  Orvana::instance();
  // Holds whether or not the old list has been collected by now: lock() then gives null, which
  // differs from the new list as well.
  EXPECT_NE(platform().callList(), oldList.lock());
  EXPECT_TRUE(CollectGarbageUntil([&] { return oldList.expired(); })) << oldList.use_count();
}

TEST_F(AndroidTest, ManyCallsLeaveNoLocalReferenceBehind) {
  // -Xcheck:jni warns once the main thread holds more local references than it planned for;
  // the fixture fails on any warning.
  Orvana::instance();
  // Keeps these 2,500 calls out of the host's record. The loop is this long because a native
  // thread that does not return to Java gets no automatic release of local references, so a single
  // one left per call would pile up.
  host.setRecording(false);
  for (int i = 0; i < 500; ++i) {
    Orvana::Share("caption", "text", "path");
    Orvana::GetExperiment("id", "control");
    Orvana::ShowAd("tag", [] {});
    Orvana::LogEvent("play", 0, 0, 0, "", "", "");
    Orvana::GameMusicVolume();
  }
  EXPECT_EQ(host.pendingAds(), 500);
}

TEST_F(AndroidTest, AThreadTheJvmDoesNotKnowIsAttachedForItsCalls) {
  Orvana::instance();
  host.changeVolumes(0.2f, 1.0f);
  host.clearCalls();
  // Looked up on the main thread but called from a plain std::thread. JNI calls need an attached
  // thread, so the bridge has to attach this one by itself. The join makes the plain float
  // readable without a lock.
  auto getMusicVolume = engine::JavaClass(PlatformAndroid::kSdkClass).GetStaticMethod<float()>("getMusicVolume");
  float read = 0;
  std::thread([&] { read = getMusicVolume(); }).join();
  EXPECT_EQ(read, 0.2f);
  EXPECT_THAT(host.calls(), ElementsAre("getMusicVolume()"));
}

// An older host without "share" and "getExperiment": the back-end still comes up and hands
// the host its volume proxy; only those two operations fail, each at its call.
TEST_F(AndroidTest, AHostWithoutAMethodFailsOnlyTheOperationThatCallsIt) {
  engine::SceneObject& holder = world.CreateObject("OlderHost");
  PlatformAndroid* older = nullptr;
  // Adds the back-end straight to an object with another Java class name, so the calls below go
  // through this pointer and not through Orvana's static functions.
  ASSERT_NO_THROW(older = &holder.Add<PlatformAndroid>(world.log(), "orvana.sdk.OrvanaWithoutSharing"));
  EXPECT_THAT(host.calls(), ElementsAre("setVolumeCallback(VolumeCallback)"));
  std::vector<float> volumes;
  older->OnSetVolume([&](float v) { volumes.push_back(v); });

  const std::pair<const char*, std::function<void()>> missing[] = {
      {"share", [&] { older->Share("c", "t", "p"); }},
      {"getExperiment", [&] { older->GetExperiment("exp1", "control"); }},
  };
  for (const auto& [method, call] : missing) {
    SCOPED_TRACE(method);
    // Tried twice, so that a failed lookup is shown to give the same Java error on a repeated call
    // and not just on the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        call();
        // Unlike FAIL(), this does not return from the test, so the other method and the working
        // operations are still checked.
        ADD_FAILURE() << "the call went through";
      } catch (const engine::JavaException& e) {
        EXPECT_EQ(e.javaType(), "java.lang.NoSuchMethodError");
        EXPECT_THAT(e.javaMessage(), HasSubstr(method));
      }
    }
  }

  host.setCheatMode(true);
  EXPECT_TRUE(older->CheatMode());
  older->SetIconSize(Orvana::IconSize::Large);
  EXPECT_EQ(host.iconSize(), 2);
  host.changeVolumes(0.4f, 1.0f);
  HostThenFrame();
  EXPECT_THAT(volumes, ElementsAre(0.4f));
}

TEST_F(AndroidTest, TheBridgeReportsMissingClassesAndMethodsAsJavaErrors) {
  try {
    engine::JavaClass missing("orvana.sdk.NoSuchClass");
    FAIL();
  } catch (const engine::JavaException& e) {
    EXPECT_EQ(e.javaType(), "java.lang.NoClassDefFoundError");
    // The class was asked for with dots, but the JVM reports the name in its internal form with
    // slashes.
    EXPECT_EQ(e.javaMessage(), "orvana/sdk/NoSuchClass");
  }
  // JNI finds a method by name and full signature, so asking for a float parameter where the host
  // has an int fails although the name exists. The error comes from GetStaticMethod itself, before
  // any call is made.
  engine::JavaClass sdk(PlatformAndroid::kSdkClass);
  try {
    // The host's setIconSize takes an int, not a float.
    sdk.GetStaticMethod<void(float)>("setIconSize");
    FAIL();
  } catch (const engine::JavaException& e) {
    EXPECT_EQ(e.javaType(), "java.lang.NoSuchMethodError");
    EXPECT_THAT(e.javaMessage(), HasSubstr("setIconSize"));
  }
}

}  // namespace
}  // namespace tide::testing
