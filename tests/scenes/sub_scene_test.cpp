/*
 * Tests of what happens to framework scenes as they open, run beside each other and close. Opening
 * a main scene wakes its services through the locator, and the first step starts them. A scene
 * opened beside it instead gets a record object named after its build index, and its own locator,
 * camera and player stay switched off until the main scene is removed and it is promoted. The last
 * test follows the same path through to the draw list, checking where each scene's objects land on
 * screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "framework/camera/game_camera.h"
#include "framework/camera/view_camera.h"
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
  // The stamps come from one shared counter, listed in the expected order: the camera must be 1,
  // the locator 2, and so on to the state handler's registration at 9, with no gaps.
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
  // Zero means it has not happened. The locator does not wake PlayerMovement, and nothing starts
  // before the first step.
  EXPECT_EQ(In<PlayerMovement>(scene)->wokenAt, 0);
  EXPECT_EQ(In<SceneSettings>(scene)->startedAt, 0);

  world.Step(0.1f);
  // Only the relative order is checked here: settings, then player movement, then the main camera.
  const long starts[] = {In<SceneSettings>(scene)->startedAt, In<PlayerMovement>(scene)->startedAt,
                         In<MainCamera>(scene)->startedAt};
  EXPECT_LT(starts[0], starts[1]);
  EXPECT_LT(starts[1], starts[2]);
  EXPECT_EQ(In<MainCamera>(scene)->startUps, 1);
  // A main scene gets no record, even though it has a build index like the others.
  EXPECT_EQ(scene.FindObject("SubScene 1"), nullptr);
  EXPECT_TRUE(changer().GetSubScenes().empty());
  world.log().enabled(true);
  EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

// Camera faults are reported but the services still wake; without a locator nothing wakes them, so
// nothing starts either.
TEST_F(SubScenes, CameraAndLocatorProblemsAreReported) {
  // One faulty scene: the errors expected in order, and whether its services still wake.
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
  const Case cases[] = {
      {"no camera", {.camera = false}, {noCamera}, true},
      {"camera without its component", {.cameraComponent = false}, {noComponent}, true},
      {"component on a parent", {.cameraComponentOnParent = true}, {}, true},
      {"no locator", {.serviceLocator = false}, {noLocator}, false},
      {"no locator nor camera", {.serviceLocator = false, .camera = false}, {noCamera, noLocator}, false},
  };
  int build = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The locator of an earlier case switched the log off as it started, so it is turned on again
    // in each pass.
    world.log().enabled(true);
    log->Clear();
    Register(c.what, build, c.setup);
    engine::Scene& scene = *world.OpenScene(build++);
    // The errors are already there when the scene has opened, before any step.
    EXPECT_EQ(log->Messages(engine::LogLevel::Error), c.errors);
    EXPECT_EQ(In<PlayerInput>(scene)->wakeUps, c.woken ? 1 : 0);
    world.Step(0.1f);
    EXPECT_EQ(In<SceneSettings>(scene)->startUps, c.woken ? 1 : 0);
  }
}

// A running main scene with a second one just opened beside it, not yet stepped. The scene
// pointers do not own anything and must not be used once their scene has closed.
struct BesideTheMain : SystemTest {
  engine::Scene* main = nullptr;
  engine::Scene* added = nullptr;
  BesideTheMain() {
    Register("Harbour", 1);
    // The perspective override is there to provoke the one error the first test expects.
    Register("Lighthouse", 4, SceneSetup{.overridePerspective = true});
    main = world.OpenScene("Harbour");
    // The main locator starts in this step and silences the log, so logging has to be enabled
    // after it and before the second scene opens.
    world.Step(0.1f);
    world.log().enabled(true);
    added = world.OpenScene(4, engine::SceneOpenMode::Beside);
  }
};

TEST_F(BesideTheMain, AnAddedSceneBecomesARecordWithItsDuplicatesSwitchedOff) {
  ASSERT_NE(added, nullptr);
  engine::SceneObject* recordObject = added->FindObject("SubScene 4");
  ASSERT_NE(recordObject, nullptr);
  auto* record = recordObject->Find<SubScene>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->SceneInfo(), SceneReference("Lighthouse", 4));
  // The record must point at the added scene's own components, not at the main scene's components
  // of the same types.
  EXPECT_EQ(record->LocalVariables(), In<LocalVariables>(*added));
  EXPECT_EQ(record->SceneSettings(), In<SceneSettings>(*added));
  EXPECT_EQ(record->serviceLocator.get(), In<ServiceLocator>(*added));
  EXPECT_EQ(record->mainCamera.get(), In<MainCamera>(*added));
  EXPECT_FALSE(added->FindObject("GameEngine")->switchedOn());
  EXPECT_FALSE(In<MainCamera>(*added)->sceneObject().switchedOn());
  EXPECT_FALSE(added->FindObject("Player")->switchedOn());
  // Its locator was switched off before it could wake the services.
  EXPECT_EQ(In<PlayerInput>(*added)->wakeUps, 0);
  EXPECT_EQ(changer().GetSubScenes(), std::vector<SubSceneRecord*>{record});
  // The record lives in the scene it describes, not in the main one.
  EXPECT_EQ(main->FindObject("SubScene 4"), nullptr);
  // With two locators loaded, the lookup still finds the main scene's.
  EXPECT_EQ(ServiceLocator::Find(world), In<ServiceLocator>(*main));

  EXPECT_EQ(
      log->Messages(engine::LogLevel::Error),
      std::vector<std::string>{Line("The added scene (Lighthouse, 4) overrides the default camera perspective - "
                                    "this feature should not be used in conjunction with multiple-open scenes.")});
  EXPECT_EQ(log->entries.back().context, "SubScene 4");

  world.Step(0.1f);
  // Stepping does not start what is switched off.
  EXPECT_EQ(In<SceneSettings>(*added)->startUps, 0);
  EXPECT_EQ(In<ServiceLocator>(*added)->startUps, 0);
}

TEST_F(BesideTheMain, ClosingTheMainScenePromotesTheAddedOne) {
  // The scene is found by its name: -1 is not the index it was registered with.
  changer().RemoveScene(SceneReference("Harbour", -1));
  // Promotion happens inside RemoveScene. The active scene, the switched-on objects and the
  // locator's references are all checked before any step.
  EXPECT_EQ(world.activeScene(), added);
  auto* locator = In<ServiceLocator>(*added);
  EXPECT_TRUE(locator->sceneObject().switchedOn());
  EXPECT_TRUE(In<MainCamera>(*added)->sceneObject().switchedOn());
  EXPECT_EQ(ServiceLocator::Find(world), locator);
  EXPECT_EQ(locator->mainCamera(), In<MainCamera>(*added));
  EXPECT_EQ(locator->sceneSettings(), In<SceneSettings>(*added));
  world.Step(0.1f);
  // The record has no purpose once its scene is the main one, and it is gone after the step.
  EXPECT_EQ(added->FindObject("SubScene 4"), nullptr);
  EXPECT_TRUE(changer().GetSubScenes().empty());
  EXPECT_EQ(world.scenes().size(), 1u);
  EXPECT_EQ(locator->startUps, 1);  // the promoted locator starts on its first live frame
}

TEST_F(BesideTheMain, ClosingTheSubSceneDropsItsRecord) {
  changer().RemoveScene(SceneReference("", 4));
  // The record leaves the list at once; that the scene itself is gone is checked only after a
  // step.
  EXPECT_TRUE(changer().GetSubScenes().empty());
  world.Step(0.1f);
  EXPECT_EQ(world.activeScene(), main);
  EXPECT_EQ(world.scenes().size(), 1u);
}

// What a player sees of a scene added beside the main one: its things where its own camera
// shows them, though its record keeps its main camera switched off. A scene with no camera of
// its own is seen through the main scene's. A 1280x720 screen, orthographic cameras 10 units
// high: 72 pixels a unit.
TEST_F(SubScenes, AnAddedSceneIsSeenThroughTheCameraItsOwnMainCameraShows) {
  // A scene with its main camera looking from `lookAt` (through a game camera it follows when
  // `followed`), and a mark at x = 3 to see it by.
  auto build = [](float lookAt, bool camera, bool followed) {
    // The captures are by value because the registry runs this builder after build has returned,
    // when its parameters no longer exist.
    return [=](engine::Scene& scene) {
      testing::BuildFrameworkScene(scene, SceneSetup{.camera = camera});
      if (camera) {
        // The object that will carry the engine camera: the main camera itself, or the game camera
        // it is attached to.
        engine::SceneObject* eye = scene.FindObject("MainCamera");
        if (followed) {
          eye = &scene.CreateObject("GameCamera");
          eye->Add<GameCamera>();
          scene.FindObject("MainCamera")->Find<MainCamera>()->attachedCamera =
              engine::Handle<GameCamera>(*eye->Find<GameCamera>());
        }
        eye->transform().localPosition = {lookAt, 0, -10};
        eye->Add<engine::Camera>().orthographic = true;
      }
      auto& mark = scene.CreateObject("Mark");
      mark.transform().localPosition = {3, 0, 0};
      mark.Add<engine::SpriteRenderer>().spriteSize = {1, 1};
    };
  };
  struct Case {
    const char* what;
    float lookAt;
    bool camera, followed;
    float markAt;  // screen x of the added scene's mark
  };
  // The mark is at x = 3, so its middle is 640 + (3 - lookAt) * 72: 640 when looking from 3, 496
  // from 5. Through the main camera at 0 it is 856.
  const Case cases[] = {
      {"its main camera's own camera", 3, true, false, 640},
      {"the game camera its main camera follows", 5, true, true, 640 - 144},
      {"no camera of its own: the main scene's", 0, false, false, 640 + 216},
  };
  int build_index = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.sceneRegistry().Register("Main", 1, build(0, true, false));
    world.sceneRegistry().Register(c.what, build_index, build(c.lookAt, c.camera, c.followed));
    engine::Scene& main = *world.OpenScene("Main");
    world.Step(0.1f);
    // The index moves on after use, so the three cases open as 20, 21 and 22 and each record gets
    // its own name.
    engine::Scene& added = *world.OpenScene(build_index++, engine::SceneOpenMode::Beside);
    world.Step(0.1f);
    ASSERT_NE(added.FindObject("SubScene " + std::to_string(added.buildIndex())), nullptr);
    if (c.camera) {
      EXPECT_FALSE(added.FindObject("MainCamera")->switchedOn());
    }

    engine::DrawListBuilder builder;
    engine::DrawList list;
    builder.Build(world, ViewCamera(world), list, OwnViewCamera);
    // The horizontal middle of a scene's mark in the last list built, or -1 when the mark was not
    // drawn.
    auto middle = [&](engine::Scene& scene) {
      const engine::DrawItem* item = list.Find(*scene.FindObject("Mark"));
      return item ? item->rect.x + item->rect.width / 2 : -1.0f;
    };
    // The main scene's mark stays at 856 whatever camera the added scene brings.
    EXPECT_NEAR(middle(main), 640 + 216, 1e-3);
    EXPECT_NEAR(middle(added), c.markAt, 1e-3);

    // Promoted when the main scene closes, its view is the main one (without a camera of its
    // own there is nothing left to see it through).
    changer().RemoveScene(SceneReference("Main", -1));
    world.Step(0.1f);
    builder.Build(world, ViewCamera(world), list, OwnViewCamera);
    EXPECT_NEAR(middle(added), c.camera ? c.markAt : -1, 1e-3);
    // The promoted scene is closed too, so it cannot affect the next case. The reference to it
    // must not be used after this.
    world.CloseScene(added);
    world.Step(0.1f);
  }
}

}  // namespace
}  // namespace tide
