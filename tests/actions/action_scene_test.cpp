/*
 * Tests the steps that switch scenes and that add or remove them, in a world advanced one frame at
 * a time. The Switch fixture opens a Harbour whose exit list holds a switching step followed by a
 * counter, and AddRemove opens one with an empty list that each test fills. A test starts the
 * list, steps the world, and reads the active scene, the log, the counter and the buttons on the
 * headless GUI. A click on the ad takes effect only in the next Step, so a Step follows each click
 * before its result is checked.
 */
#include <gtest/gtest.h>

#include "actions/action_scene.h"
#include "actions/action_scene_add.h"
#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/scene_registry.h"
#include "framework/actions/action_list_runner.h"
#include "framework/actions/hotspot.h"
#include "framework/save/scene_store.h"
#include "framework/save/state_recorder.h"
#include "framework/scenes/sub_scene_record.h"
#include "scenes/orvana_host_services.h"
#include "scenes/scene_fixture.h"

namespace tide {
namespace {

using namespace framework;
using testing::SceneSetup;
using testing::SystemTest;

// AdShown looks the ad up by this caption, so it has to follow the text the ad draws, or AdShown
// reports no ad while one is up.
const char* kAdButton = "Orvana Ad: {orvana:ad.changescene}\n\n(click to complete)";

// A chest whose state the framework keeps when the player leaves.
struct Chest : engine::Component, StateRecorder {
  // A new chest is shut, so a chest found open was either opened by the test or given its kept
  // record.
  std::string state = "shut";
  int RecordId() const override { return 31; }
  void SaveRecord(std::string& out) override { out += state; }
  void LoadRecord(std::string_view record) override { state = record; }
};

// Placed behind the step under test, so the count tells whether the list went on past it. The
// counter is the fixture's own and can still be read once the scene holding the list has closed.
struct After : ActionStep {
  int* runs;
  explicit After(int* r) : runs(r) {}
  float Run() override {
    ++*runs;
    return 0;
  }
};

// Harbour is number 1 and Cellar number 2, the target of the step. The pointers harbour, exitList
// and step lead into the first Harbour; a test that opens the scene again has to fetch the first
// two anew and add its own steps.
struct Switch : SystemTest {
  engine::Scene* harbour = nullptr;
  ActionList* exitList = nullptr;
  ActionScene* step = nullptr;
  int afterRuns = 0;

  Switch() {
    InstallOrvanaHostServices(world);
    Register("Cellar", 2);
    world.sceneRegistry().Register("Harbour", 1, [](engine::Scene& s) {
      testing::BuildFrameworkScene(s);
      s.CreateObject("Chest").Add<Chest>();
      auto& exit = s.CreateObject("ExitDoor");
      exit.Add<Hotspot>().useList = engine::Handle<ActionList>(exit.Add<ActionList>());
    });
    harbour = world.OpenScene("Harbour");
    world.Step(0.1f);
    world.log().enabled(true);  // the locator's start switched it off
    exitList = harbour->FindComponent<ActionList>();
    step = &exitList->AddStep<ActionScene>();
    // The step is added by hand and not by the scene's builder, so a Harbour opened later starts
    // with an empty exit list.
    step->sceneNumber = 2;
    exitList->AddStep<After>(&afterRuns);
  }
  void Use() { harbour->FindComponent<Hotspot>()->Use(); }
  engine::HeadlessGui& gui() { return *world.gui().headless(); }
  bool AdShown() { return gui().FindButton(kAdButton) != nullptr; }
  std::string Active() { return world.activeScene()->name(); }
};

// Follows one use of the exit from start to end: the ad comes up and stops the list, the click
// changes the scene, and the chest's state survives the round trip.
TEST_F(Switch, TheRoadOfOneEventOnTheDesktop) {
  harbour->FindComponent<Chest>()->state = "open";
  // Read now because Harbour is closed by the time the value is compared.
  const long wokenBefore = In<PlayerInput>(*harbour)->wokenAt;
  Use();
  world.Step(0.1f);
  EXPECT_TRUE(AdShown());
  EXPECT_FALSE(exitList->IsRunning());
  EXPECT_EQ(afterRuns, 0);
  world.Step(0.1f);
  EXPECT_EQ(Active(), "Harbour");  // frames go on while the ad shows

  ASSERT_TRUE(gui().ClickFirst());
  world.Step(0.1f);
  ASSERT_EQ(Active(), "Cellar");
  const auto* kept = services().sceneStore().Find("Harbour");
  // The lines below read through kept, so the test has to stop here if nothing was stored.
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->at(0).id, 31);
  EXPECT_EQ(kept->at(0).data, "open");
  engine::Scene& cellar = *world.activeScene();
  // A later waking time shows that this is the Cellar's own input, woken after Harbour's.
  EXPECT_GT(In<PlayerInput>(cellar)->wokenAt, wokenBefore);
  EXPECT_EQ(services().stateHandler().gameEngine(), cellar.FindObject("GameEngine"));
  world.Step(0.1f);
  // Start-up happens in the frame after the change, hence the extra Step. Exactly one is expected,
  // so a second start would fail here too.
  EXPECT_EQ(In<SceneSettings>(cellar)->startUps, 1);
  EXPECT_EQ(In<ServiceLocator>(cellar)->startUps, 1);
  EXPECT_FALSE(AdShown());

  // Coming back hands the kept state to the new copy of the scene.
  world.log().enabled(true);
  changer().ChangeScene(SceneReference("Harbour", -1), true);
  // The new chest was built shut, so open can only have come through LoadRecord.
  EXPECT_EQ(world.activeScene()->FindComponent<Chest>()->state, "open");
}

// Covers the four settings of triggerReview and noAds. The ad shows only when both are off,
// because a review moment that is taken stands in for the ad.
TEST_F(Switch, TheDecisionTable) {
  struct Case {
    bool triggerReview, noAds;
    bool reviewAsked, ad;
  };
  // The desktop back-end always takes the review moment.
  const Case cases[] = {
      {false, false, false, true},
      {false, true, false, false},
      {true, false, true, false},
      {true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.triggerReview << c.noAds);
    // The case before ended in the Cellar, so each one opens Harbour again and gives its empty
    // list a single step.
    world.OpenScene("Harbour");
    harbour = world.activeScene();
    exitList = harbour->FindComponent<ActionList>();
    auto& s = exitList->AddStep<ActionScene>();
    s.sceneNumber = 2;
    s.triggerReview = c.triggerReview;
    s.noAds = c.noAds;
    world.Step(0.1f);
    // Opening the scene switched the log off again. Clearing it as well keeps a review message of
    // an earlier case from counting for this one.
    world.log().enabled(true);
    log->Clear();
    Use();
    world.Step(0.1f);
    EXPECT_EQ(log->Contains("Orvana: RequestReviewIfRelevant() (when on mobile platform)"), c.reviewAsked);
    EXPECT_EQ(AdShown(), c.ad);
    // Without an ad the change is done within the same Step; with one, Harbour stays until the
    // click below.
    EXPECT_EQ(Active(), c.ad ? "Harbour" : "Cellar");
    if (c.ad) {
      gui().ClickFirst();
      world.Step(0.1f);
      EXPECT_EQ(Active(), "Cellar");
    }
  }
}

// The step needs two runs here: the first captures the overlay and keeps the list running, the
// second changes the scene. Ads are off so that nothing else can hold the change back.
TEST_F(Switch, TheOverlayIsCapturedOnTheFirstRunAndTheChangeFollowsOnTheNext) {
  step->assignScreenOverlay = true;
  step->noAds = true;
  auto* camera = In<MainCamera>(*harbour);
  Use();
  world.Step(0.1f);
  EXPECT_EQ(camera->overlayCaptures(), 1);
  EXPECT_EQ(Active(), "Harbour");
  EXPECT_TRUE(exitList->IsRunning());
  world.Step(0.1f);
  EXPECT_EQ(Active(), "Cellar");
  // The list ended with the switch and did not go on to the next step.
  EXPECT_EQ(afterRuns, 0);
}

// The same list is used twice, first with asynchronous loading off and then with it on. Either way
// it goes on past the step, so the counter reads 1 and then 2, while Harbour stays open and no ad
// shows.
TEST_F(Switch, PreloadModeNeedsAsynchronousLoadingAndLetsTheListGoOn) {
  step->onlyPreload = true;
  step->assignScreenOverlay = true;
  Use();
  world.Step(0.1f);
  EXPECT_TRUE(log->Contains(
      Line("Pre-loading a scene needs asynchronous scene loading to be enabled in the framework's Settings.")));
  EXPECT_FALSE(changer().preloadedScene());
  EXPECT_EQ(afterRuns, 1);
  // assignScreenOverlay is set, yet preloading leaves the overlay alone.
  EXPECT_EQ(In<MainCamera>(*harbour)->overlayCaptures(), 0);

  services().defaultSettings().useAsyncLoading = true;
  Use();
  world.Step(0.1f);
  EXPECT_EQ(changer().preloadedScene(), SceneReference("", 2));
  EXPECT_EQ(afterRuns, 2);
  EXPECT_FALSE(AdShown());
  EXPECT_EQ(Active(), "Harbour");
}

// With relativePosition set, onlyPreload does not hold: the ad and the stopped list show that the
// step took the switching road. The changer is still given no offset.
TEST_F(Switch, PreloadWithRelativePositionSwitchesWithoutTheOffset) {
  step->onlyPreload = true;
  step->relativePosition = true;
  auto& gate = harbour->CreateObject("Gate");
  gate.Add<ConstantId>(12);
  gate.Add<Marker>();
  // The id matches the gate's ConstantId, so the marker is there to be found and the absent offset
  // is not for want of one.
  step->relativeMarkerID = 12;
  Use();
  world.Step(0.1f);
  EXPECT_TRUE(AdShown());
  EXPECT_FALSE(changer().relativePosition());
  EXPECT_FALSE(exitList->IsRunning());
}

// The player stands at (4, 0, 0) and the gate at (1, 0, 0), an offset of (3, 0, 0). Added to the
// Cellar's start at (0, 0, 5), it puts the new player at (3, 0, 5).
TEST_F(Switch, RelativePositionGoesToTheSceneChanger) {
  step->relativePosition = true;
  step->noAds = true;
  auto& gate = harbour->CreateObject("Gate");
  gate.transform().position({1, 0, 0});
  gate.Add<Marker>();
  In<Player>(*harbour)->sceneObject().transform().position({4, 0, 0});
  exitList->AddParameter(3, ParameterType::SceneObject).sceneObject = engine::Handle<engine::SceneObject>(gate);
  // The marker comes through parameter 3, which holds the gate object itself and not an id.
  step->relativeMarkerParameterID = 3;
  // The Cellar is registered anew with a start at a known place, so the sum can be checked
  // exactly.
  world.sceneRegistry().Register("Cellar", 2, [](engine::Scene& s) {
    testing::BuildFrameworkScene(s);
    auto& start = s.CreateObject("Start");
    start.transform().position({0, 0, 5});
    s.FindComponent<SceneSettings>()->defaultPlayerStart = engine::Handle<Marker>(start.Add<Marker>());
  });
  Use();
  world.Step(0.1f);
  ASSERT_EQ(Active(), "Cellar");
  EXPECT_EQ(In<Player>(*world.activeScene())->sceneObject().transform().position(), engine::Vector3(3, 0, 5));
}

// Running the list as skipped leaves out the overlay capture, so the ad is up after a single Step,
// but the switch itself still waits for the ad.
TEST_F(Switch, SkippingStillAsksAndShowsTheAd) {
  step->triggerReview = false;
  step->assignScreenOverlay = true;
  PersistentServices::Get(world).runner().Run(*exitList, true);
  world.Step(0.1f);
  EXPECT_TRUE(AdShown());
  EXPECT_EQ(In<MainCamera>(*harbour)->overlayCaptures(), 0);
  EXPECT_EQ(afterRuns, 0);
}

// In the first case the number is -1, so only the name, filled in from variable 1, can lead to the
// Cellar. In the second the number 2 would lead there, so staying in Harbour shows that a refused
// name does not fall back to the number. In the last, choosing by number ignores the name given.
TEST_F(Switch, HowTheTargetIsChosen) {
  struct Case {
    ChooseSceneBy by;
    int number;
    std::string name;
    std::string expected;
  };
  services().globalVariables().Add(Variable{.id = 1, .type = VariableType::String, .textValue = "Cellar"});
  const Case cases[] = {
      {ChooseSceneBy::Name, -1, "[var:1]", "Cellar"},
      {ChooseSceneBy::Name, 2, "[var:9]x", "Harbour"},  // not in the build: refused
      {ChooseSceneBy::Name, 2, "", "Cellar"},
      {ChooseSceneBy::Number, -1, "Cellar", "Harbour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.OpenScene("Harbour");
    harbour = world.activeScene();
    exitList = harbour->FindComponent<ActionList>();
    auto& s = exitList->AddStep<ActionScene>();
    s.noAds = true;
    s.chooseSceneBy = c.by;
    s.sceneNumber = c.number;
    s.sceneName = c.name;
    exitList->AddStep<After>(&afterRuns);
    // The counter is shared by the cases, so it starts again from zero for each.
    afterRuns = 0;
    Use();
    world.Step(0.1f);
    EXPECT_EQ(Active(), c.expected);
    EXPECT_EQ(afterRuns, 0);  // switch mode stops the list, whether or not anything changed
  }
}

TEST_F(Switch, ParametersSupplyTheNumberAndName) {
  exitList->AddParameter(0, ParameterType::Integer).intValue = 2;
  // The fixture registers no scene 7, so only the parameter's 2 can lead to the Cellar.
  step->sceneNumber = 7;
  step->sceneNumberParameterID = 0;
  step->noAds = true;
  Use();
  world.Step(0.1f);
  EXPECT_EQ(Active(), "Cellar");
}

// If the parameter were taken as a number, the step would aim at Harbour. Reaching the Cellar
// shows that the step's own 2 was used.
TEST_F(Switch, ABooleanParameterIsNoSceneNumber) {
  exitList->AddParameter(0, ParameterType::Boolean).intValue = 1;  // 1 is Harbour's build number
  step->sceneNumber = 2;
  step->sceneNumberParameterID = 0;
  step->noAds = true;
  Use();
  world.Step(0.1f);
  EXPECT_EQ(Active(), "Cellar");
}

// The ad is still up when the scene that asked for it has gone, so finishing it cannot depend on
// the step still being there.
TEST_F(Switch, AnAdThatOutlivesItsStepStillChangesTheScene) {
  step->forceReload = true;
  Use();
  world.Step(0.1f);
  ASSERT_TRUE(AdShown());
  changer().ChangeScene(SceneReference("", 2), true);  // the step's scene closes, and the step with it
  world.Step(0.1f);
  ASSERT_EQ(Active(), "Cellar");
  const int changes = changer().scenesChanged();
  ASSERT_TRUE(gui().ClickFirst());
  world.Step(0.1f);
  EXPECT_EQ(Active(), "Cellar");
  // The Cellar was active already, so its name cannot show that anything happened; the count of
  // changes can.
  EXPECT_EQ(changer().scenesChanged(), changes + 1);  // reloaded, as the step asked when it ran
}

TEST_F(Switch, ASecondAdWhileOneIsPendingEndsOnlyThatList) {
  Use();
  world.Step(0.1f);
  // Cleared so that the message below can only come from the second use.
  log->Clear();
  Use();
  world.Step(0.1f);
  EXPECT_TRUE(log->Contains(Line("Action list 'ExitDoor' stopped: step 0 failed: You can only show one ad at a time")));
  // The first ad is still in place after the second was turned down, and its click changes the
  // scene as usual.
  gui().ClickFirst();
  world.Step(0.1f);
  EXPECT_EQ(Active(), "Cellar");
}

// Harbour is open as the main scene. Lighthouse has a cutscene to start, and Bare holds one plain
// object with none of the framework's set-up. The list begins empty, and the tests fill it through
// Add.
struct AddRemove : SystemTest {
  engine::Scene* harbour = nullptr;
  ActionList* list = nullptr;
  int afterRuns = 0;
  AddRemove() {
    Register("Harbour", 1);
    Register("Lighthouse", 4, SceneSetup{.startCutscene = true});
    world.sceneRegistry().Register("Bare", 5, [](engine::Scene& s) { s.CreateObject("Rock"); });
    harbour = world.OpenScene("Harbour");
    list = &harbour->CreateObject("Lists").Add<ActionList>();
    world.Step(0.1f);
    world.log().enabled(true);
  }
  // Returns the new step so that a test can set further options on it.
  ActionSceneAdd& Add(int number, ActionSceneAdd::SceneAddRemove mode = ActionSceneAdd::SceneAddRemove::Add) {
    auto& s = list->AddStep<ActionSceneAdd>();
    s.sceneNumber = number;
    s.sceneAddRemove = mode;
    return s;
  }
};

TEST_F(AddRemove, AddingOpensTheSceneAndStartsItsCutsceneOnTheSecondRun) {
  Add(4).runCutsceneOnStart = true;
  list->AddStep<After>(&afterRuns);
  list->Interact();
  world.Step(0.1f);
  EXPECT_EQ(afterRuns, 0);
  // The first run only asks for the scene, so one is still open and the list waits at the step.
  EXPECT_EQ(world.scenes().size(), 1u);
  world.Step(0.1f);  // the scene opens at the start of the frame; the step finds its record
  ASSERT_EQ(world.scenes().size(), 2u);
  EXPECT_EQ(afterRuns, 1);
  engine::Scene& lighthouse = *world.scenes()[1];
  EXPECT_NE(lighthouse.FindObject("SubScene 4"), nullptr);
  EXPECT_TRUE(In<SceneSettings>(lighthouse)->cutsceneOnStart->IsRunning());
  EXPECT_TRUE(log->Messages(engine::LogLevel::Warning).empty());
  EXPECT_EQ(world.activeScene(), harbour);

  // Closing the main scene by a step promotes the added one.
  list->actions.clear();
  Add(1, ActionSceneAdd::SceneAddRemove::Remove);
  list->Interact();
  world.Step(0.1f);
  // Compared by address: the scene that was added becomes the active one itself, not a new copy of
  // it.
  EXPECT_EQ(world.activeScene(), &lighthouse);
  EXPECT_TRUE(In<ServiceLocator>(lighthouse)->sceneObject().switchedOn());
}

// Scene 1 is Harbour, which is open already. The counter has run after one Step, where adding a
// closed scene takes two, and nothing is logged.
TEST_F(AddRemove, AddingAnOpenSceneEndsAtOnce) {
  Add(1);
  list->AddStep<After>(&afterRuns);
  list->Interact();
  world.Step(0.1f);
  EXPECT_EQ(afterRuns, 1);
  EXPECT_TRUE(log->Messages().empty());
}

TEST_F(AddRemove, ASceneWithoutTheFrameworkSetUpIsReportedAndStaysOpen) {
  Add(5);
  list->Interact();
  // Two frames are needed, since the scene opens only at the start of the second.
  world.Run(2, 0.1f);
  EXPECT_EQ(world.scenes().size(), 2u);
  // Comparing the whole list checks that this is the only warning and that it is given once.
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
            std::vector<std::string>{Line("Scene 5 was added additively without the framework's set-up: a scene needs "
                                          "the framework's game-engine object to be managed.")});
}

TEST_F(AddRemove, EveryMatchingRecordStartsItsCutscene) {
  // Building the set-up twice in one scene gives it two records, each with its own cutscene, so
  // starting just the first one found would fail the test.
  world.sceneRegistry().Register("Twin", 6, [](engine::Scene& s) {
    testing::BuildFrameworkScene(s, SceneSetup{.startCutscene = true});
    testing::BuildFrameworkScene(s, SceneSetup{.startCutscene = true});
  });
  Add(6).runCutsceneOnStart = true;
  list->Interact();
  world.Run(2, 0.1f);
  // Without this check an empty list of records would pass the loop below unnoticed.
  ASSERT_EQ(changer().GetSubScenes().size(), 2u);
  for (SubSceneRecord* record : changer().GetSubScenes())
    EXPECT_TRUE(record->SceneSettings()->cutsceneOnStart->IsRunning());
}

TEST_F(AddRemove, APerspectiveOverrideInTheCurrentSceneIsReportedAndTheStepGoesOn) {
  // The override is set on Harbour, the scene already open, and not on the one being added. It is
  // reported as an error, yet Lighthouse still opens.
  In<SceneSettings>(*harbour)->overrideCameraPerspective = true;
  Add(4);
  list->Interact();
  world.Run(2, 0.1f);
  EXPECT_EQ(world.scenes().size(), 2u);
  EXPECT_EQ(log->Messages(engine::LogLevel::Error),
            std::vector<std::string>{Line("The current scene overrides the default camera perspective - this feature "
                                          "should not be used in conjunction with multiple-open scenes.")});
}

}  // namespace
}  // namespace tide
