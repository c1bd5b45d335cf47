// The road of one event on Android: a hotspot's list reaches a scene switch, the host shows its
// interstitial, the host finishes it on one of its own threads, and the next frame changes the
// scene with the old scene's state kept.

#include <gtest/gtest.h>

#include <algorithm>

#include "actions/action_scene.h"
#include "android_fixture.h"
#include "engine/scene_registry.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"
#include "framework/save/scene_store.h"
#include "framework/save/state_recorder.h"
#include "framework/scenes/scene_settings.h"
#include "framework/services/persistent_services.h"
#include "framework/services/service_locator.h"
#include "scenes/orvana_host_services.h"
#include "scenes/scene_fixture.h"

namespace tide {
namespace {

using namespace framework;

constexpr float kFrame = 1.0f / 60.0f;

// A chest whose state the framework keeps when the player leaves.
struct Chest : engine::Component, StateRecorder {
  std::string state = "shut";
  int RecordId() const override { return 31; }
  void SaveRecord(std::string& out) override { out += state; }
  void LoadRecord(std::string_view record) override { state = record; }
};

struct AndroidRoad : testing::AndroidTest {
  AndroidRoad() {
    InstallOrvanaHostServices(world);
    world.sceneRegistry().Register("Cellar", 2, [](engine::Scene& s) { testing::BuildFrameworkScene(s); });
    world.sceneRegistry().Register("Harbour", 1, [](engine::Scene& s) {
      testing::BuildFrameworkScene(s);
      s.CreateObject("Chest").Add<Chest>();
      auto& exit = s.CreateObject("ExitDoor");
      exit.Add<Hotspot>().useList = engine::Handle<ActionList>(exit.Add<ActionList>());
    });
    Enter();
  }

  void Enter() {
    harbour = world.OpenScene("Harbour");
    exitList = harbour->FindComponent<ActionList>();
    step = &exitList->AddStep<ActionScene>();
    step->sceneNumber = 2;
    world.Step(kFrame);
    world.log().enabled(true);  // the service locator's start switched it off
  }

  int Count(const std::string& call) {
    auto calls = host.calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  std::string Active() { return world.activeScene()->name(); }

  engine::Scene* harbour = nullptr;
  ActionList* exitList = nullptr;
  ActionScene* step = nullptr;
};

TEST_F(AndroidRoad, TheHostFinishesTheAdOnItsThreadAndTheNextFrameChangesScene) {
  harbour->FindComponent<Chest>()->state = "open";
  step->triggerReview = true;  // the host declines: the interstitial shows
  host.clearCalls();

  harbour->FindComponent<Hotspot>()->Use();
  world.Step(kFrame);
  EXPECT_EQ(Count("requestReviewIfRelevant()"), 1);
  EXPECT_EQ(host.pendingAds(), 1);
  EXPECT_FALSE(exitList->IsRunning());  // the list stopped at the switch
  world.Step(kFrame);
  EXPECT_EQ(Active(), "Harbour");  // frames go on while the ad shows

  ASSERT_TRUE(host.completeAd(1));
  HostThenFrame();
  ASSERT_EQ(Active(), "Cellar");
  EXPECT_TRUE(log->Contains(testing::kHandlerLine));
  const auto* kept = PersistentServices::Get(world).sceneStore().Find("Harbour");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->at(0).data, "open");

  // The new scene's checker starts its services again before its first frame.
  world.Step(kFrame);
  engine::Scene& cellar = *world.activeScene();
  EXPECT_EQ(cellar.FindComponent<ServiceLocator>(true)->startUps, 1);
  EXPECT_EQ(cellar.FindComponent<SceneSettings>(true)->startUps, 1);
}

TEST_F(AndroidRoad, TheHostsReviewAnswerDecidesTheInterstitial) {
  struct Case {
    bool triggerReview, noAds, reviewTaken;
    int reviewAsked;
    bool ad;
  };
  const Case cases[] = {
      {false, false, true, 0, true}, {false, true, true, 0, false}, {true, false, false, 1, true},
      {true, true, false, 1, false}, {true, false, true, 1, false}, {true, true, true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "review " << c.triggerReview << " noAds " << c.noAds << " taken "
                                      << c.reviewTaken);
    Enter();
    step->triggerReview = c.triggerReview;
    step->noAds = c.noAds;
    host.setReviewRelevant(c.reviewTaken);
    host.clearCalls();

    harbour->FindComponent<Hotspot>()->Use();
    world.Step(kFrame);
    EXPECT_EQ(Count("requestReviewIfRelevant()"), c.reviewAsked);
    EXPECT_EQ(host.pendingAds(), c.ad ? 1 : 0);
    EXPECT_EQ(Active(), c.ad ? "Harbour" : "Cellar");
    if (c.ad) {
      ASSERT_TRUE(host.completeAd(1));
      HostThenFrame();
      EXPECT_EQ(Active(), "Cellar");
    }
  }
}

}  // namespace
}  // namespace tide
