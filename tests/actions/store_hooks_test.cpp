/*
 * Exercises the store settings, the Steam and Galaxy manager components, the statistics stubs and
 * the store page link inside a running scene. Settings reach the code through environment
 * variables and a JSON file, so the shared fixture points the file variable at a temporary path
 * and clears the others before a test body starts. Tests then add components or action steps, run
 * frames so that creation and destruction take effect, and compare the log, the objects and the
 * manager instances. The log gathers entries for the whole test, which is why it is cleared just
 * before an action whose messages are checked. The last test drives these hooks together and
 * searches what they put out for the client secret.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "actions/action_analytics_send_event.h"
#include "actions/action_orvana_event.h"
#include "actions/action_unlock_achievement.h"
#include "actions/step_fixture.h"
#include "actions/store/galaxy_manager.h"
#include "actions/store/link.h"
#include "actions/store/stats_and_achievements.h"
#include "actions/store/steam_manager.h"
#include "actions/store/steam_script.h"
#include "actions/store/store_settings.h"
#include "engine/analytics/analytics.h"
#include "engine/analytics/capture_analytics_sink.h"
#include "engine/analytics/json_lines_analytics_sink.h"
#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/web/web_browser.h"
#include "framework/save/scene_store.h"
#include "publisher/orvana.h"

namespace tide {
namespace {

using engine::LogLevel;

// Sets environment variables for one test and puts back what was there.
class Environment {
 public:
  // Keep has to come before the write; in the other order the test's own value would be saved as
  // the original.
  void Set(const std::string& name, const std::string& value) {
    Keep(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Keep(name);
    ::unsetenv(name.c_str());
  }
  // A variable that was absent is removed again instead of being set to an empty text, because
  // code can tell an empty variable from a missing one.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  // Only the first call for a name records anything. After Set("A", "1") and Set("A", "2") the
  // entry still holds what A was before the first call, which is the value to put back.
  void Keep(const std::string& name) {
    if (saved_.count(name)) return;
    const char* now = std::getenv(name.c_str());
    // The text is copied at once, since a later setenv or unsetenv may invalidate the pointer that
    // getenv returned.
    saved_[name] = now ? std::optional<std::string>(now) : std::nullopt;
  }
  // Maps a name to its value before the test; nullopt means the variable was not set.
  std::map<std::string, std::optional<std::string>> saved_;
};

// The base fixture has already opened its scene and run a frame when the constructor here sets the
// variables, so only what happens afterwards sees them.
struct Store : testing::StepTest {
  Environment env;
  // The process ID and the test name keep test processes that run side by side from sharing a
  // file.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("tidewater-store-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
  // No file exists at the path yet; a test that wants one calls WriteFile. Clearing the other
  // variables keeps settings on the developer's machine out of the results.
  Store() {
    env.Set(StoreSettings::kFileVariable, file.string());
    env.Unset(StoreSettings::kClientIDVariable);
    env.Unset(StoreSettings::kClientSecretVariable);
    env.Unset(StoreSettings::kStorePageVariable);
  }
  // remove accepts a path where nothing exists, so tests that wrote no file need no special case.
  // The members go after this body, so env restores the variables last.
  ~Store() override { std::filesystem::remove(file); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load.
  void WriteFile(const std::string& text) { std::ofstream(file) << text; }

  // Counts root objects only, in the persistent scene and the open ones. An object already marked
  // for destruction is left out, even if it is still listed among the roots.
  int CountObjects(const std::string& name) {
    int n = 0;
    auto count = [&](const engine::Scene& s) {
      for (const auto& root : s.roots())
        if (root->name() == name && !root->destroyPending()) ++n;
    };
    count(world.persistentScene());
    for (const auto& s : world.scenes()) count(*s);
    return n;
  }
};

TEST_F(Store, SettingsComeFromTheEnvironmentOverTheFile) {
  WriteFile(
      R"({"galaxyClientID": "11111111111111111", "galaxyClientSecret": "aa", "storePage": "https://a.example/"})");
  StoreSettings fromFile = StoreSettings::Load(world);
  EXPECT_EQ(fromFile.galaxyClientID, "11111111111111111");
  EXPECT_TRUE(fromFile.galaxyClientSecret == StoreSecret("aa"));
  EXPECT_EQ(fromFile.storePage, "https://a.example/");

  // Each setting is overridden on its own: the secret and the page now come from the environment,
  // while the client ID, which has no variable, still comes from the file.
  env.Set(StoreSettings::kClientSecretVariable, "bb");
  env.Set(StoreSettings::kStorePageVariable, "https://b.example/");
  StoreSettings mixed = StoreSettings::Load(world);
  EXPECT_EQ(mixed.galaxyClientID, "11111111111111111");
  EXPECT_TRUE(mixed.galaxyClientSecret == StoreSecret("bb"));
  EXPECT_EQ(mixed.storePage, "https://b.example/");

  std::filesystem::remove(file);
  env.Unset(StoreSettings::kClientSecretVariable);
  // The page variable is still set at this point, so only the ID and the secret can be expected to
  // be empty.
  StoreSettings none = StoreSettings::Load(world);
  EXPECT_TRUE(none.galaxyClientID.empty());
  EXPECT_TRUE(none.galaxyClientSecret.empty());
  // A missing file is a normal state and logs nothing, unlike the unusable ones in the next test.
  EXPECT_TRUE(log->entries.empty());
}

// Whatever stands at the file's name, loading returns at once with one warning naming the file
// and the reason; the environment still counts.
TEST_F(Store, ASettingsFileThatIsNotARegularFileIsAWarning) {
  std::filesystem::remove(file);
  env.Set(StoreSettings::kStorePageVariable, "https://b.example/");
  // Each plant puts a different thing at the file's path. Opening a pipe for reading normally
  // blocks until a writer appears, and /dev/zero never ends, so the loader has to check the kind
  // of file before it reads. The last case is one byte over the limit: 65536 + 1 = 65537 spaces.
  const struct {
    std::function<void()> plant;
    const char* problem;
  } cases[] = {
      {[&] { std::filesystem::create_directory(file); }, "is a folder, not a regular file"},
      {[&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is a named pipe, not a regular file"},
      {[&] { std::filesystem::create_symlink("/dev/zero", file); }, "is a device, not a regular file"},
      {[&] { WriteFile(std::string(StoreSettings::kFileLimit + 1, ' ')); },
       "is larger than the limit of 65536 bytes (65537 bytes)"},
  };
  for (const auto& c : cases) {
    log->Clear();
    c.plant();
    StoreSettings settings;
    EXPECT_NO_THROW(settings = StoreSettings::Load(world));
    EXPECT_EQ(settings.storePage, "https://b.example/");
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"The store settings file " + file.string() + " " + c.problem +
                                       "; its settings are not used."});
    // Frees the name for the next plant, as mkfifo and create_symlink fail on an existing path.
    // For the symlink this removes the link and not the device behind it.
    std::filesystem::remove(file);
  }
}

TEST_F(Store, ARelativeConfigHomeIsIgnored) {
  // The fixture's variable names the file outright, so it has to go before File() works the path
  // out from the configuration folders.
  env.Unset(StoreSettings::kFileVariable);
  env.Set("XDG_CONFIG_HOME", "cfg");
  env.Set("HOME", "/home/p");
  EXPECT_EQ(StoreSettings::File(), std::filesystem::path("/home/p/.config/tidewater/store.json"));
  env.Set("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(StoreSettings::File(), std::filesystem::path("/cfg/tidewater/store.json"));
}

TEST_F(Store, UnlockingMakesOneSteamManagerThatOutlivesTheScene) {
  auto& step = AddStep<ActionUnlockAchievement>();
  EXPECT_EQ(step.title, "Unlock Steam Achievement.");
  EXPECT_EQ(step.description, "Unlocks a steam Achievement.");
  EXPECT_EQ(step.category, framework::ActionCategory::Custom);
  EXPECT_EQ(CountObjects("SteamManager"), 0);
  // The second pass runs the step again with an empty ID: the count stays at one because the
  // manager from the first pass is found and reused.
  for (const char* id : {"ACH_PARROT", ""}) {
    step.AchievementID = id;
    log->Clear();
    RunList();
    EXPECT_FALSE(list->IsRunning());
    EXPECT_EQ(CountObjects("SteamManager"), 1);
    EXPECT_TRUE(log->entries.empty()) << "no store operation is reached";
  }
  SteamManager* manager = world.persistentScene().FindObject("SteamManager")->Find<SteamManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(SteamManager::Initialized(world));

  Register("Cellar", 2);
  world.OpenScene("Cellar");
  world.Run(2, 0.1f);
  EXPECT_EQ(CountObjects("SteamManager"), 1);
  // Comparing addresses proves that the same component survived the scene change; the count alone
  // would also accept a new manager under the old name.
  EXPECT_EQ(&SteamManager::Instance(world), manager);
}

TEST_F(Store, ASecondSteamManagerGoesWithItsObject) {
  // Asking for the instance creates the manager when there is none, so the one added below is the
  // second.
  SteamManager& first = SteamManager::Instance(world);
  auto& duplicate = scene->CreateObject("MoreSteam");
  duplicate.Add<SteamManager>();
  // The whole object of the second manager is gone after this frame, so the duplicate reference
  // must not be used from here on.
  world.Step(0.1f);
  EXPECT_EQ(scene->FindObject("MoreSteam"), nullptr);
  EXPECT_EQ(&SteamManager::Instance(world), &first);
  EXPECT_EQ(CountObjects("SteamManager"), 1);
}

TEST_F(Store, ASecondGalaxyManagerLosesOnlyItsComponent) {
  auto& holder = scene->CreateObject("Galaxy");
  GalaxyManager& first = holder.Add<GalaxyManager>();
  EXPECT_EQ(GalaxyManager::Instance.get(), &first);
  auto& other = scene->CreateObject("MoreGalaxy");
  other.Add<GalaxyManager>();
  world.Step(0.1f);
  ASSERT_NE(world.persistentScene().FindObject("Galaxy"), nullptr);  // kept across loads
  ASSERT_NE(scene->FindObject("MoreGalaxy"), nullptr);
  // Unlike a second SteamManager, which takes its object with it, a second GalaxyManager removes
  // just itself and leaves the object in the scene.
  EXPECT_EQ(scene->FindObject("MoreGalaxy")->Find<GalaxyManager>(), nullptr);
  EXPECT_EQ(GalaxyManager::Instance.get(), &first);

  EXPECT_FALSE(first.IsSignedIn(true));
  EXPECT_FALSE(first.GalaxyFullyInitialized());
  EXPECT_FALSE(GalaxyManager::StatsObjectInitialized);
  first.StartStatsAndAchievements();
  StatsAndAchievements* stats = first.StatsAndAchievements.get();
  ASSERT_NE(stats, nullptr);
  first.StartStatsAndAchievements();
  EXPECT_EQ(first.StatsAndAchievements.get(), stats);  // one only
  first.enabled(false);                                // disabling shuts the stats down
  world.Step(0.1f);
  EXPECT_EQ(first.StatsAndAchievements.get(), nullptr);
  EXPECT_EQ(holder.Find<StatsAndAchievements>(), nullptr);

  // Instance is static and outlives any one world, so it has to read null once its object is
  // destroyed.
  world.Destroy(holder);
  world.Step(0.1f);
  EXPECT_EQ(GalaxyManager::Instance.get(), nullptr);
}

TEST_F(Store, StatsStubsLogWhatTheyAreAskedAndAnswerNothing) {
  auto& stats = scene->CreateObject("Stats").Add<StatsAndAchievements>();
  scene->CreateObject("Script").Add<SteamScript>();
  world.Step(0.1f);
  // Drops whatever was logged while the components started, so that the exact list below holds
  // only the answers to the calls.
  log->Clear();
  stats.RequestUserStatsAndAchievements();
  stats.SetAchievement("x");
  EXPECT_FALSE(stats.GetAchievement("x"));
  EXPECT_EQ(stats.GetAchievementName("x"), "");
  stats.SetStatFloat("speed", 2.5f);
  stats.SetStatInt("steps", 3);
  // The setters only log: speed was set to 2.5 and still reads 0, and steps was set to 3 and reads
  // 0.
  EXPECT_EQ(stats.GetStatFloat("speed"), 0.0f);
  EXPECT_EQ(stats.GetStatInt("steps"), 0);
  stats.ResetStatsAndAchievements();
  EXPECT_EQ(log->Messages(LogLevel::Info),
            (std::vector<std::string>{"Trying to unlock achievement x", "Trying to get achievement status for x",
                                      "Trying to get achievement name x", "Setting stat speed", "Setting stat steps",
                                      "Getting stat speed", "Getting stat steps"}));
  // Nine calls give seven entries, because the request and the reset log nothing. Checking the
  // total also rules out entries at other levels.
  EXPECT_EQ(log->entries.size(), 7u);
}

TEST_F(Store, TheLinkOpensOnlyAWebAddressAndHandsItOnAsIs) {
  std::vector<std::string> opened;
  bool answer = true;
  // The opener stands in for the system browser. It captures answer by reference, so changing the
  // variable later changes the outcome of the next call.
  world.browser().opener([&](const std::string& address) {
    opened.push_back(address);
    return answer;
  });
  Link& link = scene->CreateObject("StoreButton").Add<Link>();

  const char* refused[] = {"", "file:///etc/passwd", "--help", "xdg-open https://a.example", "steam://store/1"};
  for (const char* page : refused) {
    // The link already exists when the variable changes, so it has to read the settings on each
    // click and not once at its start.
    env.Set(StoreSettings::kStorePageVariable, page);
    log->Clear();
    EXPECT_FALSE(link.OpenURLsteam()) << page;
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              std::vector<std::string>{"The store page is not opened: its address in the store settings is not an "
                                       "absolute http or https address."})
        << page;
  }
  EXPECT_TRUE(opened.empty());

  // The query holds characters that a shell would act on. The opener must receive them unchanged,
  // neither escaped nor cut.
  const std::string page = "https://store.example.com/app/123/Tidewater/?a=1&b=$(reboot);x";
  env.Set(StoreSettings::kStorePageVariable, page);
  log->Clear();
  EXPECT_TRUE(link.OpenURLsteam());
  EXPECT_EQ(opened, std::vector<std::string>{page});
  EXPECT_TRUE(log->entries.empty());

  answer = false;
  // The address is valid here and the opener refuses it, which gives a different warning from the
  // one for a bad address.
  EXPECT_FALSE(link.OpenURLsteam());
  EXPECT_EQ(log->Messages(LogLevel::Warning), std::vector<std::string>{"The system could not open the store page."});
}

// A run that touches every store hook, a settings file the parser cannot read, the publisher and
// the analytics service, with a client secret configured: the secret shows up in no log line, no
// GUI caption, no analytics event and no record the scenes would keep in a saved game.
TEST_F(Store, TheClientSecretIsNeverLoggedShownOrSent) {
  const std::string secret = "9f8f60264a92a01d2fe69c38d4d41e0760795e47a187fcc9762d21e1f6ef75f2";
  // Differs from the environment's secret, so that each source is searched for separately.
  const std::string fileSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  env.Set(StoreSettings::kClientIDVariable, "48767653913349277");
  env.Set(StoreSettings::kClientSecretVariable, secret);
  env.Set(StoreSettings::kStorePageVariable, "https://store.example.com/app/1/");
  // The syntax error comes after the secret, so the parser has already passed over it when it
  // fails; an error message that quoted its input would show it.
  WriteFile("{\"galaxyClientSecret\": \"" + fileSecret + "\", oops");

  // Two sinks see the same events: one keeps them as typed values, the other as the JSON text that
  // would be written out.
  auto capture = std::make_shared<engine::CaptureAnalyticsSink>();
  std::ostringstream jsonLines;
  world.analytics().AddSink(capture);
  world.analytics().AddSink(std::make_shared<engine::JsonLinesAnalyticsSink>(jsonLines));
  world.browser().opener([](const std::string&) { return true; });
  std::vector<std::string> captions;
  // Captions are collected after every frame, so one that is drawn for a single frame is still
  // searched.
  auto frame = [&] {
    world.Step(0.1f);
    for (const auto& drawn : world.gui().headless()->drawn()) captions.push_back(drawn.caption);
  };

  auto& holder = scene->CreateObject("Galaxy");
  GalaxyManager& galaxy = holder.Add<GalaxyManager>();
  // On failure EXPECT_TRUE prints the expression and not the secret's value.
  EXPECT_TRUE(galaxy.clientSecret == StoreSecret(secret));
  EXPECT_EQ(galaxy.clientID, "48767653913349277");
  scene->CreateObject("MoreGalaxy").Add<GalaxyManager>();
  galaxy.StartStatsAndAchievements();
  galaxy.StatsAndAchievements->SetAchievement("ACH_PARROT");
  scene->CreateObject("StoreButton").Add<Link>().OpenURLsteam();
  AddStep<ActionUnlockAchievement>().AchievementID = "ACH_PARROT";
  AddStep<ActionOrvanaEvent>()._toTrigger = 12;
  auto& analytics = AddStep<ActionAnalyticsSendEvent>();
  analytics.analyticsID = "store";
  analytics.numParameters = 1;
  analytics.parameterNames = {"edition"};
  analytics.parameterTypes = {ActionAnalyticsSendEvent::AnalyticsParameterType::String};
  analytics.parameterStrings = {"galaxy"};
  list->Interact();
  for (int i = 0; i < 5; ++i) frame();
  Orvana::ShowAd("{orvana:ad.changescene}", [] {});
  frame();
  frame();

  // What the scenes would keep if the game were saved now, the managers' scene included.
  std::vector<std::string> saved;
  for (const engine::Scene* s : {scene, &world.persistentScene()}) {
    services().sceneStore().SaveScene(*s);
    // A scene may have no records, in which case it adds nothing to the search.
    if (const auto* records = services().sceneStore().Find(s->name()))
      for (const auto& record : *records) saved.emplace_back(record.data);
  }

  // The searches below would pass on empty output, so these checks first make sure there is
  // something to search.
  ASSERT_FALSE(log->entries.empty());
  ASSERT_FALSE(capture->events.empty());
  ASSERT_FALSE(captions.empty());
  EXPECT_TRUE(log->Contains("The store settings file " + file.string() +
                            " could not be read as a JSON object; its settings are not used."));
  // The first 16 characters are searched for as well, so a shortened secret is also found.
  for (const std::string& hidden : {secret, fileSecret, secret.substr(0, 16), fileSecret.substr(0, 16)}) {
    for (const auto& entry : log->entries) {
      EXPECT_EQ(entry.message.find(hidden), std::string::npos) << entry.message;
      EXPECT_EQ(entry.context.find(hidden), std::string::npos) << entry.context;
    }
    for (const auto& caption : captions) EXPECT_EQ(caption.find(hidden), std::string::npos) << caption;
    for (const auto& record : saved) EXPECT_EQ(record.find(hidden), std::string::npos) << record;
    EXPECT_EQ(jsonLines.str().find(hidden), std::string::npos);
    for (const auto& event : capture->events) {
      EXPECT_EQ(event.name.find(hidden), std::string::npos);
      for (const auto& [name, value] : event.values) {
        EXPECT_EQ(name.find(hidden), std::string::npos);
        // An event value can hold different types, and only text can contain the secret; other
        // types are passed over.
        if (auto* text = std::get_if<std::string>(&value)) {
          EXPECT_EQ(text->find(hidden), std::string::npos);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tide
