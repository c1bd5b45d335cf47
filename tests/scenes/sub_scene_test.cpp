/*
 * Checks how framework scenes come up alone, with parts missing, and beside a scene that is
 * already open. The first scene wakes its services in a fixed order and starts them on the next
 * step. A scene added beside it is turned into a SubScene record instead, and its own game engine,
 * camera and player are switched off until the main scene closes and the added one is promoted.
 * Opening and closing take effect at once, while start-ups wait for world.Step.
 */
#include <gtest/gtest.h>

#include "framework/scenes/sub_scene_record.h"
#include "scene_fixture.h"
#include "scenes/sub_scene.h"

namespace tide {
namespace {

using namespace framework;
using testing::SceneSetup;
using testing::SystemTest;

struct SubScenes : SystemTest {};

TEST_F(SubScenes, AMainSceneWakesItsServicesInOrderAndStartsThemBeforeTheFirstFrame) {
  Register("Harbour", 1);
  engine::Scene& scene = *world.OpenScene("Harbour");
  auto* locator = In<ServiceLocator>(scene);
  // The entries are listed in the order they must wake. The stamps count up from 1, so the camera
  // must carry 1, the locator 2 and the state handler's registration, the last entry, 9.
  const long order[] = {
      In<MainCamera>(scene)->wokenAt,           locator->wokenAt,
      In<PlayerInput>(scene)->wokenAt,          In<QuickTimeEvents>(scene)->wokenAt,
      In<SceneSettings>(scene)->wokenAt,        In<Dialogue>(scene)->wokenAt,
      In<Navigation>(scene)->wokenAt,           In<ActionListManager>(scene)->wokenAt,
      services().stateHandler().registeredAt(),
  };
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(order[i], static_cast<long>(i + 1)) << i;
  EXPECT_EQ(services().stateHandler().gameEngine(), scene.FindObject("GameEngine"));
  EXPECT_EQ(In<MultiSceneChecker>(scene)->ownServiceLocator.get(), locator);
  // A stamp of 0 means it has not happened: PlayerMovement is not among the services woken on
  // opening, and nothing has started before the first step.
  EXPECT_EQ(In<PlayerMovement>(scene)->wokenAt, 0);
  EXPECT_EQ(In<SceneSettings>(scene)->startedAt, 0);

  world.Step(0.1f);
  const long starts[] = {In<SceneSettings>(scene)->startedAt, In<PlayerMovement>(scene)->startedAt,
                         In<MainCamera>(scene)->startedAt};
  // Scene settings start first, then player movement, then the camera.
  EXPECT_LT(starts[0], starts[1]);
  EXPECT_LT(starts[1], starts[2]);
  EXPECT_EQ(In<MainCamera>(scene)->startUps, 1);
  // A scene opened on its own gets no record, so the changer has no sub-scenes either.
  EXPECT_EQ(scene.FindObject("SubScene 1"), nullptr);
  EXPECT_TRUE(changer().GetSubScenes().empty());
  world.log().enabled(true);
  EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

TEST_F(SubScenes, CameraAndLocatorProblemsAreReported) {
  struct Case {
    const char* what;
    SceneSetup setup;
    std::vector<std::string> errors;
    bool woken;
  };
  const std::string noCamera =
      Line("No main camera found - organise the scene's room objects in the authoring tool to create one.");
  const std::string noComponent = Line("The main camera object has no MainCamera component.");
  const std::string noLocator =
      Line("No ServiceLocator component was found in the scene - its game-engine object is missing.");
  // A missing camera is only reported and the services still wake, but without a locator nothing
  // wakes or starts. In the last case the camera error has to come before the locator error.
  const Case cases[] = {
      {"no camera", {.camera = false}, {noCamera}, true},
      {"camera without its component", {.cameraComponent = false}, {noComponent}, true},
      {"component on a parent", {.cameraComponentOnParent = true}, {}, true},
      {"no locator", {.serviceLocator = false}, {noLocator}, false},
      {"no locator nor camera", {.serviceLocator = false, .camera = false}, {noCamera, noLocator}, false},
  };
  // All cases share one world, so each registers its scene under a fresh build index, from 10 to
  // 14.
  int build = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A locator that starts turns the log off, so the step at the end of one case would silence
    // the next.
    world.log().enabled(true);
    log->Clear();
    Register(c.what, build, c.setup);
    // The increment happens here, after Register has used the same index.
    engine::Scene& scene = *world.OpenScene(build++);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error), c.errors);
    EXPECT_EQ(In<PlayerInput>(scene)->wakeUps, c.woken ? 1 : 0);
    world.Step(0.1f);
    EXPECT_EQ(In<SceneSettings>(scene)->startUps, c.woken ? 1 : 0);
  }
}

struct BesideTheMain : SystemTest {
  engine::Scene* main = nullptr;
  engine::Scene* added = nullptr;
  BesideTheMain() {
    Register("Harbour", 1);
    // The perspective override is there to provoke the one error expected when this scene is
    // added.
    Register("Lighthouse", 4, SceneSetup{.overridePerspective = true});
    main = world.OpenScene("Harbour");
    // The main scene has to start first. Its locator turns the log off as it does so, which is why
    // logging is enabled again before the second scene opens.
    world.Step(0.1f);
    world.log().enabled(true);
    added = world.OpenScene(4, engine::SceneOpenMode::Beside);
  }
};

TEST_F(BesideTheMain, AnAddedSceneBecomesARecordWithItsDuplicatesSwitchedOff) {
  ASSERT_NE(added, nullptr);
  // The record's object is named after the build index, here 4, and lives in the added scene, not
  // in the main one.
  engine::SceneObject* recordObject = added->FindObject("SubScene 4");
  ASSERT_NE(recordObject, nullptr);
  auto* record = recordObject->Find<SubScene>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->SceneInfo(), SceneReference("Lighthouse", 4));
  EXPECT_EQ(record->LocalVariables(), In<LocalVariables>(*added));
  EXPECT_EQ(record->SceneSettings(), In<SceneSettings>(*added));
  EXPECT_EQ(record->serviceLocator.get(), In<ServiceLocator>(*added));
  EXPECT_EQ(record->mainCamera.get(), In<MainCamera>(*added));
  EXPECT_FALSE(added->FindObject("GameEngine")->switchedOn());
  EXPECT_FALSE(In<MainCamera>(*added)->sceneObject().switchedOn());
  EXPECT_FALSE(added->FindObject("Player")->switchedOn());
  // The duplicates are switched off before they wake, so the added input has never run. The main
  // scene's locator therefore stays the one that Find returns.
  EXPECT_EQ(In<PlayerInput>(*added)->wakeUps, 0);
  EXPECT_EQ(changer().GetSubScenes(), std::vector<SubSceneRecord*>{record});
  EXPECT_EQ(main->FindObject("SubScene 4"), nullptr);
  EXPECT_EQ(ServiceLocator::Find(world), In<ServiceLocator>(*main));

  EXPECT_EQ(
      log->Messages(engine::LogLevel::Error),
      std::vector<std::string>{Line("The added scene (Lighthouse, 4) overrides the default camera perspective - "
                                    "this feature should not be used in conjunction with multiple-open scenes.")});
  EXPECT_EQ(log->entries.back().context, "SubScene 4");

  // A live frame must not start the duplicates either, since their objects are still off.
  world.Step(0.1f);
  EXPECT_EQ(In<SceneSettings>(*added)->startUps, 0);
  EXPECT_EQ(In<ServiceLocator>(*added)->startUps, 0);
}

TEST_F(BesideTheMain, ClosingTheMainScenePromotesTheAddedOne) {
  // Harbour was registered with index 1, so a reference carrying -1 has to be matched by its name.
  changer().RemoveScene(SceneReference("Harbour", -1));
  // Promotion happens inside RemoveScene: the added scene is active, and its locator and camera
  // are on, before any step.
  EXPECT_EQ(world.activeScene(), added);
  auto* locator = In<ServiceLocator>(*added);
  EXPECT_TRUE(locator->sceneObject().switchedOn());
  EXPECT_TRUE(In<MainCamera>(*added)->sceneObject().switchedOn());
  EXPECT_EQ(ServiceLocator::Find(world), locator);
  EXPECT_EQ(locator->mainCamera(), In<MainCamera>(*added));
  EXPECT_EQ(locator->sceneSettings(), In<SceneSettings>(*added));
  world.Step(0.1f);
  // The record object is looked for only after a step, by which time it must be gone and a single
  // scene left.
  EXPECT_EQ(added->FindObject("SubScene 4"), nullptr);
  EXPECT_TRUE(changer().GetSubScenes().empty());
  EXPECT_EQ(world.scenes().size(), 1u);
  EXPECT_EQ(locator->startUps, 1);  // the promoted locator starts on its first live frame
}

TEST_F(BesideTheMain, ClosingTheSubSceneDropsItsRecord) {
  // The main scene stays active here, so nothing is promoted and only the record and its scene go
  // away.
  changer().RemoveScene(SceneReference("", 4));
  EXPECT_TRUE(changer().GetSubScenes().empty());
  world.Step(0.1f);
  EXPECT_EQ(world.activeScene(), main);
  EXPECT_EQ(world.scenes().size(), 1u);
}

}  // namespace
}  // namespace tide
