// A harbour scene with a crate being moved, a chest, a walkable floor with holes and a ghost
// fading out: left mid-way and returned to, then saved to a slot and loaded in a fresh world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/capture_log_sink.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_runner.h"
#include "framework/debug_log.h"
#include "framework/inventory/container.h"
#include "framework/navigation/nav_mesh_2d.h"
#include "framework/save/save_system.h"
#include "framework/save/scene_store.h"
#include "framework/scenes/scene_changer.h"
#include "framework/services/persistent_services.h"
#include "framework/sprites/sprite_fader.h"
#include "framework/variables/local_variables.h"
#include "motion/moveable.h"
#include "motion/remember_container.h"
#include "motion/remember_moveable.h"
#include "motion/remember_nav_mesh_2d.h"
#include "motion/remember_visibility.h"

namespace tide {
namespace {

using engine::Vector3;
using framework::MoveMethod;
using framework::TransformType;
using Slot = framework::Container::Slot;

// Notes the harbour's local variable 1 as the per-scene storage hands it its record.
struct TideGauge : framework::SaveDataComponent {
  int levelSeenOnLoad = -1;
  std::string SaveData() override { return "{}"; }
  void LoadData(const std::string&) override {
    levelSeenOnLoad = sceneObject().scene()->FindComponent<framework::LocalVariables>(true)->Get(1)->intValue;
  }
};

// Waits until stopped.
struct Watch : framework::ActionStep {
  float Run() override {
    isRunning = true;
    return kDefaultPauseTime;
  }
};

void BuildHarbour(engine::Scene& scene) {
  auto& engineObject = scene.CreateObject("GameEngine");
  engineObject.Add<framework::LocalVariables>().Add(
      framework::Variable{.id = 1, .type = framework::VariableType::Integer, .intValue = 0});
  engineObject.Add<TideGauge>().constantID = 5;
  engineObject.Add<framework::ActionList>().AddStep<Watch>();

  auto& crate = scene.CreateObject("Crate");
  crate.Add<Moveable>();
  crate.Add<RememberMoveable>().constantID = 1;

  auto& chest = scene.CreateObject("Chest");
  chest.Add<framework::Container>().AddSlot(1, 1, 0);
  chest.Add<RememberContainer>().constantID = 2;

  for (int id : {11, 12}) {
    auto& rock = scene.CreateObject("Rock" + std::to_string(id));
    rock.Add<framework::ConstantId>(id);
    rock.Add<engine::PolygonCollider2D>();
  }
  auto& floor = scene.CreateObject("Floor");
  floor.Add<RememberNavMesh2D>().constantID = 3;
  floor.Add<framework::NavMesh2D>().AddHole(*scene.FindObject("Rock11")->Find<engine::PolygonCollider2D>());

  auto& ghost = scene.CreateObject("Ghost");
  ghost.Add<engine::SpriteRenderer>();
  ghost.Add<framework::SpriteFader>();
  ghost.Add<RememberVisibility>().constantID = 4;
}

struct World {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  explicit World(const std::filesystem::path& folder) {
    world.sceneRegistry().Register("Harbour", 1, BuildHarbour);
    world.sceneRegistry().Register("Town", 2, [](engine::Scene& s) { s.CreateObject("Square"); });
    framework::PersistentServices::Get(world).saveSystem().saveFolder = folder;
  }
  engine::Scene& scene() { return *world.activeScene(); }
  engine::SceneObject& Object(const char* name) { return *scene().FindObject(name); }
  Vector3 CratePosition() { return Object("Crate").transform().position(); }
  const std::vector<Slot>& Slots() { return Object("Chest").Find<framework::Container>()->slots; }
  std::vector<std::string> Holes() {
    std::vector<std::string> names;
    for (const auto& h : Object("Floor").Find<framework::NavMesh2D>()->holes())
      names.push_back(h->sceneObject().name());
    return names;
  }
  engine::SpriteRenderer& Ghost() { return *Object("Ghost").Find<engine::SpriteRenderer>(); }
  framework::SpriteFader& Fader() { return *Object("Ghost").Find<framework::SpriteFader>(); }
  framework::SceneChanger& changer() { return framework::PersistentServices::Get(world).sceneChanger(); }
  framework::SaveSystem& saves() { return framework::PersistentServices::Get(world).saveSystem(); }

  // Everything in the harbour changed, with the crate and the ghost half way.
  void Disturb() {
    Object("Crate").Find<Moveable>()->Move(Vector3(10, 0, 0), MoveMethod::Linear, true, 2, TransformType::Translate,
                                           false, nullptr, false);
    Object("Chest").Find<framework::Container>()->AddSlot(7, 2, 1);
    Object("Floor").Find<framework::NavMesh2D>()->AddHole(*Object("Rock12").Find<engine::PolygonCollider2D>());
    Fader().Fade(framework::SpriteFader::FadeType::FadeOut, 2, 1);
    Level() = 4;
    world.Step(1.0f);
  }
  int& Level() { return scene().FindComponent<framework::LocalVariables>(true)->Get(1)->intValue; }
  void ExpectRestored() {
    EXPECT_EQ(CratePosition(), Vector3(10, 0, 0));
    EXPECT_FALSE(Object("Crate").Find<Moveable>()->IsMoving(TransformType::Translate));
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1, 1, 0}, {7, 2, 1}}));
    EXPECT_EQ(Holes(), (std::vector<std::string>{"Rock11", "Rock12"}));
    EXPECT_TRUE(Fader().isFading());
    EXPECT_FLOAT_EQ(Ghost().colour.a, 0.5f);
    EXPECT_EQ(Fader().fadeTime(), 2);
    // The local variables come back after every record.
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(Object("GameEngine").Find<TideGauge>()->levelSeenOnLoad, 0);
  }
};

struct SaveSceneTest : ::testing::Test {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("tide_saves_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  SaveSceneTest() { std::filesystem::remove_all(folder); }
  ~SaveSceneTest() override { std::filesystem::remove_all(folder); }
};

TEST_F(SaveSceneTest, LeftMidTransitionAndReturnedTo) {
  World w(folder);
  w.world.OpenScene("Harbour");
  w.Disturb();
  w.changer().ChangeScene(framework::SceneReference("Town", 2), true);
  w.world.Step(0.1f);
  ASSERT_EQ(w.scene().name(), "Town");
  w.changer().ChangeScene(framework::SceneReference("Harbour", 1), true);
  ASSERT_EQ(w.scene().name(), "Harbour");
  w.ExpectRestored();
  w.world.Step(0.5f);  // the fade goes on from 0.5 over the full two seconds
  EXPECT_FLOAT_EQ(w.Ghost().colour.a, 0.375f);
}

TEST_F(SaveSceneTest, SavedGameLoadsInAFreshWorld) {
  {
    World w(folder);
    w.world.OpenScene("Harbour");
    w.Disturb();
    ASSERT_TRUE(w.saves().SaveGame(1));
  }
  ASSERT_TRUE(std::filesystem::exists(folder / "save_1.json"));
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename(), "save_1.json");  // no temporary file is left

  World fresh(folder);
  fresh.world.OpenScene("Town");
  ASSERT_TRUE(fresh.saves().LoadGame(1));
  ASSERT_EQ(fresh.scene().name(), "Harbour");
  fresh.ExpectRestored();
}

TEST_F(SaveSceneTest, ALoadStopsEveryActionListAndMovingObject) {
  World w(folder);
  w.world.OpenScene("Harbour");
  ASSERT_TRUE(w.saves().SaveGame(2));
  auto* crate = w.Object("Crate").Find<Moveable>();
  auto* list = w.Object("GameEngine").Find<framework::ActionList>();
  auto& runner = framework::PersistentServices::Get(w.world).runner();
  list->Interact();
  crate->Move(Vector3(10, 0, 0), MoveMethod::Linear, true, 2, TransformType::Translate, false, nullptr, false);
  w.world.Step(1.0f);
  ASSERT_TRUE(runner.IsRunning(*list));
  ASSERT_TRUE(w.saves().LoadGame(2));
  EXPECT_FALSE(runner.IsRunning(*list));
  EXPECT_FALSE(list->actions[0]->isRunning);
  EXPECT_FALSE(crate->IsMoving(TransformType::Translate));
  EXPECT_EQ(w.CratePosition(), Vector3(0));
}

TEST_F(SaveSceneTest, DamagedOrMissingSlotChangesNothing) {
  World w(folder);
  auto log = std::make_shared<engine::CaptureLogSink>();
  w.world.log().AddSink(log);
  w.world.OpenScene("Harbour");
  ASSERT_TRUE(w.saves().SaveGame(3));
  const std::string good = [&] {
    std::ifstream in(folder / "save_3.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  w.Disturb();
  EXPECT_FALSE(w.saves().LoadGame(9));
  {
    std::ofstream out(folder / "save_3.json", std::ios::trunc);
    out << good.substr(0, good.size() / 2);
  }
  EXPECT_FALSE(w.saves().LoadGame(3));
  EXPECT_EQ(w.Slots().size(), 2u);
  EXPECT_TRUE(log->Contains(framework::DebugLog::Line("There is no saved game in slot 9.")));
  EXPECT_TRUE(log->Contains(framework::DebugLog::Line("The saved game in slot 3 cannot be read.")));
}

TEST_F(SaveSceneTest, AFailedSaveKeepsThePreviousSlot) {
  World w(folder);
  w.world.OpenScene("Harbour");
  ASSERT_TRUE(w.saves().SaveGame(4));
  const auto before = std::filesystem::file_size(folder / "save_4.json");
  // The slot's name is taken by a folder that cannot be replaced: the save fails cleanly.
  std::filesystem::create_directories(folder / "save_5.json" / "x");
  EXPECT_FALSE(w.saves().SaveGame(5));
  EXPECT_EQ(std::filesystem::file_size(folder / "save_4.json"), before);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

}  // namespace
}  // namespace tide
