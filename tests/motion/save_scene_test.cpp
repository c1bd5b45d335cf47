// A harbour scene with a crate being moved, a chest, a walkable floor with holes and a ghost
// fading out: left mid-way and returned to, then saved to a slot and loaded in a fresh world.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/capture_log_sink.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_runner.h"
#include "framework/debug_log.h"
#include "framework/inventory/container.h"
#include "framework/menus/player_menus.h"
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
  void SaveData(std::string& out) override { out += "{}"; }
  void LoadData(std::string_view) override {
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
  EXPECT_TRUE(log->Contains(
      framework::DebugLog::Line("The saved game in slot 3 cannot be read: " + w.saves().lastProblem() + ".")));
  EXPECT_EQ(w.saves().lastProblem().rfind("not a saved game (", 0), 0u) << w.saves().lastProblem();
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

// While a system lock holds saving, a save is refused and the slot keeps what it had; once the
// lock is lifted the same save goes through.
TEST_F(SaveSceneTest, ALockedSaveIsRefusedAndTheSlotKept) {
  World w(folder);
  w.world.OpenScene("Harbour");
  auto& menus = framework::PersistentServices::Get(w.world).playerMenus();
  struct Case {
    bool locked;
    bool saved;
    const char* problem;
  };
  const Case cases[] = {{true, false, "saving is locked"}, {false, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked ? "locked" : "unlocked");
    std::filesystem::remove(folder / "save_6.json");
    menus.lockSave = c.locked;
    EXPECT_EQ(w.saves().SaveGame(6), c.saved);
    EXPECT_EQ(w.saves().lastProblem(), c.problem);
    EXPECT_EQ(std::filesystem::exists(folder / "save_6.json"), c.saved);
  }
}

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a world holds that a saved game keeps, as the saved game's text.
std::string Fingerprint(World& w) { return w.saves().WriteSavedGame(); }

// Whatever stands at the slot's name, the load returns at once, false, with the reason, and the
// world is as it was.
TEST_F(SaveSceneTest, ASlotThatIsNotARegularFileIsRefusedWithItsReason) {
  World w(folder);
  w.world.OpenScene("Harbour");
  w.Disturb();
  const std::string before = Fingerprint(w);
  const std::filesystem::path slot = folder / "save_6.json";
  const struct {
    const char* name;
    std::function<void()> plant;
    std::string problem;
  } cases[] = {
      {"folder", [&] { std::filesystem::create_directories(slot); }, "is a folder, not a regular file"},
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(slot.c_str(), 0600), 0); }, "is a named pipe, not a regular file"},
      {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", slot); },
       "is a device, not a regular file"},
      {"file past the limit", [&] { std::ofstream(slot) << std::string(2000, ' '); },
       "is larger than the limit of 1000 bytes (2000 bytes)"},
  };
  w.saves().maxSlotBytes = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(folder);
    c.plant();
    bool loaded = true;
    EXPECT_NO_THROW(loaded = w.saves().LoadGame(6));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(w.saves().lastProblem(), slot.string() + " " + c.problem);
    EXPECT_EQ(Fingerprint(w), before);
    std::filesystem::remove_all(slot);
  }
}

// One damaged record in a file that is otherwise sound refuses the whole load: no record is
// restored, no list is stopped, and the warning names the scene, the record and the field.
TEST_F(SaveSceneTest, OneDamagedRecordRefusesTheWholeLoad) {
  World w(folder);
  auto log = std::make_shared<engine::CaptureLogSink>();
  w.world.log().AddSink(log);
  w.world.OpenScene("Harbour");
  w.Disturb();
  ASSERT_TRUE(w.saves().SaveGame(7));
  const std::string good = Slurp(folder / "save_7.json");
  auto game = nlohmann::json::parse(good);
  // The harbour's records in order: the gauge (ID 5), the crate (1), the chest (2), the floor
  // (3), the ghost (4).
  const struct {
    const char* name;
    std::size_t record;  // 1-based; 0 for the local variables
    std::string data;
    std::string problem;
  } cases[] = {
      {"data that is not JSON", 2, "{\"objectID\":1,", "record 2 (ID 1): not a JSON object"},
      {"a float field as text", 2, R"({"objectID":1,"LocX":"10"})",
       "record 2 (ID 1): field \"LocX\": expected a number in the float range"},
      {"a float beyond the float range", 2, R"({"objectID":1,"LocX":1e39})",
       "record 2 (ID 1): field \"LocX\": expected a number in the float range"},
      {"NaN", 2, R"({"objectID":1,"LocX":NaN})",
       "record 2 (ID 1): field \"LocX\": expected a number in the float range"},
      {"Infinity", 2, R"({"objectID":1,"LocX":Infinity})",
       "record 2 (ID 1): field \"LocX\": expected a number in the float range"},
      {"an ID list that is not numbers", 3, R"({"objectID":2,"_linkedIDs":"1|x","_counts":"1","_IDs":"0"})",
       "record 3 (ID 2): field \"_linkedIDs\": expected whole numbers joined by \"|\""},
      {"container lists of different lengths", 3, R"({"objectID":2,"_linkedIDs":"1","_counts":"1|2","_IDs":"0"})",
       "record 3 (ID 2): its lists of items, counts and slots differ in length"},
      {"a damaged local variable", 0, R"({"id":1,"intValue":"four"})",
       "local variable 1: field \"intValue\": expected a whole number in the 32-bit range"},
  };
  auto* list = w.Object("GameEngine").Find<framework::ActionList>();
  auto& runner = framework::PersistentServices::Get(w.world).runner();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto damaged = game;
    for (auto& scene : damaged["scenes"])
      if (scene["name"] == "Harbour") {
        if (c.record)
          scene["records"][c.record - 1]["data"] = c.data;
        else
          scene["locals"][0] = c.data;
      }
    std::ofstream(folder / "save_8.json", std::ios::trunc) << damaged.dump();
    w.Disturb();
    list->Interact();
    const std::string before = Fingerprint(w);
    log->Clear();
    EXPECT_FALSE(w.saves().LoadGame(8));
    EXPECT_EQ(Fingerprint(w), before);
    EXPECT_TRUE(runner.IsRunning(*list));
    EXPECT_EQ(w.saves().lastProblem(), "scene \"Harbour\", " + c.problem);
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              std::vector<std::string>{framework::DebugLog::Line(
                  "The saved game in slot 8 cannot be read: scene \"Harbour\", " + c.problem + ".")});
  }
  // The same file, undamaged, loads.
  EXPECT_TRUE(w.saves().LoadGame(7));
}

// Temporary files of slot files that a killed save left behind go with the next save; a write
// still in progress (it holds its lock), a link, and names of any other pattern stay.
TEST_F(SaveSceneTest, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
  World w(folder);
  w.world.OpenScene("Harbour");
  std::filesystem::create_directories(folder);
  const std::vector<std::string> stale = {"save_1.json.tmp-0123456789abcdef", "save_12.json.tmp-ffffffffffffffff",
                                          "save_-3.json.tmp-a0a0a0a0a0a0a0a0"};
  const std::vector<std::string> kept = {"save_1.json.tmp-0123456789ABCDEF",     "save_1.json.tmp-0123",
                                         "save_x.json.tmp-0123456789abcdef",     "notes.txt.tmp-0123456789abcdef",
                                         "save_1.json.tmp-0123456789abcdef.bak", "save_2.json.tmp-1111111111111111",
                                         "save_4.json.tmp-2222222222222222",     "save_5.json"};
  for (const auto& name : stale) std::ofstream(folder / name) << std::string(512, 'x');
  for (const auto& name : kept) std::ofstream(folder / name) << "mine";
  // "save_2...": a save in progress elsewhere holds its lock; "save_4...": a link, to a file
  // that is not ours.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int busy = ::open((folder / kept[5]).c_str(), O_RDONLY);
    if (busy < 0 || ::flock(busy, LOCK_EX) != 0) ::_exit(1);
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  std::filesystem::remove(folder / kept[6]);
  std::filesystem::create_symlink(folder / "save_5.json", folder / kept[6]);
  ASSERT_TRUE(w.saves().SaveGame(1));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  for (const auto& name : stale)
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / name))) << name;
  for (const auto& name : kept)
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder / name))) << name;
  EXPECT_EQ(Slurp(folder / "save_5.json"), "mine");
}

// A save that cannot happen says why: the folder that cannot be made, not the temporary file
// that then cannot be.
TEST_F(SaveSceneTest, ASaveThatCannotHappenGivesTheRealCause) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "home") << "a file where a folder should be";
  World w(folder / "home" / "saves");
  auto log = std::make_shared<engine::CaptureLogSink>();
  w.world.log().AddSink(log);
  w.world.OpenScene("Harbour");
  EXPECT_FALSE(w.saves().SaveGame(1));
  const std::string cause = "could not make the folder " + (folder / "home" / "saves").string() + " (Not a directory)";
  EXPECT_EQ(w.saves().lastProblem(), cause);
  EXPECT_TRUE(log->Contains(framework::DebugLog::Line("Cannot save the game to slot 1: " + cause)));

  // A folder the player may not write, as another user when the tests run as root.
  const auto locked = folder / "locked";
  std::filesystem::create_directories(locked);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    World inner(locked / "saves");
    inner.world.OpenScene("Harbour");
    const bool saved = inner.saves().SaveGame(1);
    const std::string expected = "could not make the folder " + (locked / "saves").string() + " (Permission denied)";
    ::_exit(saved ? 1 : inner.saves().lastProblem() == expected ? 0 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ::chmod(locked.c_str(), 0755);
}

// A slot file as a world of the runner's kind writes it, cut short at every length and with
// bits flipped across it: each variant either loads, and then the world holds what the file
// says whatever it held before, or is refused with the world as it was.
TEST_F(SaveSceneTest, EveryDamagedVariantOfASlotLoadsExactlyOrChangesNothing) {
  std::string file;
  {
    World w(folder);
    w.world.OpenScene("Harbour");
    w.Disturb();
    w.Object("Crate").transform().localScale = Vector3(1.5f, 2, 1);
    ASSERT_TRUE(w.saves().SaveGame(1));
    file = Slurp(folder / "save_1.json");
  }
  // Two worlds in different states before each variant: one as saved, one fresh.
  World saved(folder), fresh(folder);
  for (World* w : {&saved, &fresh}) {
    w->world.OpenScene("Harbour");
    w->world.log().AddSink(std::make_shared<engine::CaptureLogSink>());
  }
  const std::string startSaved = Fingerprint(saved), startFresh = Fingerprint(fresh);
  ASSERT_TRUE(saved.saves().ReadSavedGame(file, 1));
  const std::string afterSaved = Fingerprint(saved);

  // The records a state holds for the harbour, by ID, and its local variables, by their ID.
  using Kept = std::map<std::string, std::string>;
  auto harbour = [](const std::string& text) {
    Kept kept;
    const auto game = nlohmann::json::parse(text, nullptr, false);
    if (!game.is_object() || !game.contains("scenes")) return kept;
    for (const auto& scene : game["scenes"]) {
      if (!scene.is_object() || scene.value("name", "") != "Harbour") continue;
      kept.clear();  // the last of that name counts
      for (const auto& record : scene.value("records", nlohmann::json::array()))
        if (record.is_object() && record.contains("id") && record["id"].is_number_integer())
          kept["record " + record["id"].dump()] = record.value("data", "");
      for (const auto& local : scene.value("locals", nlohmann::json::array())) {
        const auto data = nlohmann::json::parse(local.is_string() ? local.get<std::string>() : "", nullptr, false);
        if (data.is_object() && data.contains("id")) kept["local " + data["id"].dump()] = local.get<std::string>();
      }
    }
    return kept;
  };

  int loaded = 0, refused = 0;
  auto check = [&](const std::string& variant, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(saved.saves().ReadSavedGame(file, 1));
    ASSERT_TRUE(fresh.saves().ReadSavedGame(startFresh, 1));
    const std::string beforeSaved = Fingerprint(saved), beforeFresh = Fingerprint(fresh);
    const bool a = saved.saves().ReadSavedGame(variant, 1);
    const bool b = fresh.saves().ReadSavedGame(variant, 1);
    ASSERT_EQ(a, b);
    if (!a) {
      ++refused;
      EXPECT_FALSE(saved.saves().lastProblem().empty());
      ASSERT_EQ(Fingerprint(saved), beforeSaved);
      ASSERT_EQ(Fingerprint(fresh), beforeFresh);
      return;
    }
    ++loaded;
    // Whatever the file names for the harbour, both worlds now hold alike.
    const Kept named = harbour(variant), inSaved = harbour(Fingerprint(saved)), inFresh = harbour(Fingerprint(fresh));
    for (const auto& [key, data] : named) {
      if (!inSaved.count(key)) continue;  // no object of that ID
      ASSERT_EQ(inSaved.at(key), inFresh.at(key)) << key;
    }
  };
  for (std::size_t length = 0; length < file.size(); ++length)
    check(file.substr(0, length), "cut to " + std::to_string(length));
  for (std::size_t at = 0; at < file.size(); ++at)
    for (unsigned char bit : {0x01, 0x04, 0x20, 0x80}) {
      std::string variant = file;
      variant[at] = static_cast<char>(variant[at] ^ bit);
      check(variant, "bit " + std::to_string(bit) + " flipped at " + std::to_string(at));
    }
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, static_cast<int>(file.size()));
  (void)startSaved;
  (void)afterSaved;
}

// A load into a scene already open applies each record from the fields its check read, not
// from the text: every kind of moveable record must come out as reading the text does.
TEST(SavedGameIntoAnOpenScene, AppliesEachRecordAsReadingItsTextDoes) {
  const std::string records[] = {
      R"({"objectID":1,"savePrevented":false,"isOn":false,"LocX":4,"LocY":-5.5,"LocZ":2})",  // fields left out
      R"({"objectID":1,"LocX":1,"RotW":1,"RotY":0.5,"ScaleX":2,"ScaleY":2,"ScaleZ":3,"unknown":[1,2]})",
      R"({"objectID":1,"LocX":1,"LocX":7,"ScaleX":1,"ScaleY":1,"ScaleZ":1})",  // a name twice: the last
      R"({"objectID":1,"savePrevented":true,"LocX":9})",
  };
  // A record before it, of an object not in the scene, whose fields must not carry over.
  const std::string kEarlier =
      R"({"objectID":3,"savePrevented":false,"isOn":true,"LocX":80,"LocY":81,"LocZ":82,"RotW":0.5,"RotX":0.5,)"
      R"("RotY":0.5,"RotZ":0.5,"ScaleX":5,"ScaleY":6,"ScaleZ":7})";
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    world.sceneRegistry().Register("Quay", 1, [](engine::Scene& scene) {
      for (int id : {1, 2}) {
        auto& crate = scene.CreateObject("Crate");
        crate.Add<Moveable>();
        crate.Add<RememberMoveable>().constantID = id;
        crate.transform().position(Vector3(0.5f, 1.5f, -2.0f));
      }
    });
    world.OpenScene("Quay");
    const nlohmann::json game = {{"activeScene", "Quay"},
                                 {"scenes",
                                  {{{"name", "Quay"},
                                    {"records", {{{"id", 3}, {"data", kEarlier}}, {{"id", 1}, {"data", record}}}},
                                    {"locals", nlohmann::json::array()}}}}};
    ASSERT_TRUE(framework::PersistentServices::Get(world).saveSystem().ReadSavedGame(game.dump(), 1));
    const auto& roots = world.activeScene()->roots();
    ASSERT_EQ(roots.size(), 2u);
    engine::SceneObject& loaded = *roots[0];
    engine::SceneObject& read = *roots[1];
    read.Find<RememberMoveable>()->LoadData(record);
    EXPECT_EQ(loaded.transform().position(), read.transform().position());
    EXPECT_EQ(loaded.transform().eulerDegrees(), read.transform().eulerDegrees());
    EXPECT_EQ(loaded.transform().localScale, read.transform().localScale);
    EXPECT_EQ(loaded.layer, read.layer);
    EXPECT_EQ(loaded.Find<RememberMoveable>()->savePrevented, read.Find<RememberMoveable>()->savePrevented);
    EXPECT_EQ(loaded.Find<RememberMoveable>()->loadedData, read.Find<RememberMoveable>()->loadedData);
  }
}

// A record object naming "data" twice is read by its last, whichever of the two the reader
// checked as it read them (a text as the writer writes it) and whichever it left to the full check.
TEST(SavedGameIntoAnOpenScene, ARecordWithTwoDataTextsTakesTheLast) {
  const std::string written = R"({"objectID":1,"LocX":4,"LocY":5,"LocZ":6})";
  const std::string spaced = R"({"objectID":1, "LocX":7, "LocY":8, "LocZ":9})";
  const struct {
    std::string first, last;
  } cases[] = {{written, spaced}, {spaced, written}, {written, R"({"objectID":1,"LocX":1,"LocY":2,"LocZ":3})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first + " then " + c.last);
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    world.sceneRegistry().Register("Quay", 1, [](engine::Scene& scene) {
      for (int i = 0; i < 2; ++i) {
        auto& crate = scene.CreateObject("Crate");
        crate.Add<Moveable>();
        crate.Add<RememberMoveable>().constantID = 1 + i;
      }
    });
    world.OpenScene("Quay");
    const std::string game = R"({"activeScene":"Quay","scenes":[{"name":"Quay","records":[{"id":1,"data":)" +
                             nlohmann::json(c.first).dump() + R"(,"data":)" + nlohmann::json(c.last).dump() +
                             R"(}],"locals":[]}]})";
    ASSERT_TRUE(framework::PersistentServices::Get(world).saveSystem().ReadSavedGame(game, 1));
    const auto& roots = world.activeScene()->roots();
    ASSERT_EQ(roots.size(), 2u);
    roots[1]->Find<RememberMoveable>()->LoadData(c.last);
    EXPECT_EQ(roots[0]->transform().position(), roots[1]->transform().position());
    EXPECT_EQ(roots[0]->Find<RememberMoveable>()->loadedData, roots[1]->Find<RememberMoveable>()->loadedData);
  }
}

}  // namespace
}  // namespace tide

namespace tide {
namespace {

// Loads one after another read into what the loads before them left: each restores its own
// game whatever was read before it, a damaged one between them included.
TEST(SavedGamesInARow, EachLoadRestoresItsOwnGame) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  world.sceneRegistry().Register("Quay", 1, [](engine::Scene& scene) {
    for (int id : {1, 2, 3}) {
      auto& crate = scene.CreateObject("Crate");
      crate.Add<Moveable>();
      crate.Add<RememberMoveable>().constantID = id;
    }
  });
  world.OpenScene("Quay");
  framework::SaveSystem& saves = framework::PersistentServices::Get(world).saveSystem();
  const auto& roots = world.activeScene()->roots();
  auto placeAt = [&](float x) {
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->transform().position(Vector3(x * (i + 1), 0, 0));
  };
  auto firstAt = [&] { return roots[0]->transform().position().x; };
  placeAt(1);
  const std::string a = saves.WriteSavedGame();
  placeAt(10);
  std::string b = saves.WriteSavedGame();
  // B's first record written otherwise than the writer does: read by the parser and checked after.
  const std::string quote = "\\\"LocX\\\"";
  ASSERT_NE(b.find(quote), std::string::npos);
  b.replace(b.find(quote), quote.size(), "\\u0022LocX\\u0022");
  // Broken in its last record: the records before it read before the fault is found.
  std::string damaged = a;
  ASSERT_NE(damaged.rfind("\"id\":3"), std::string::npos);
  damaged.replace(damaged.rfind("\"id\":3"), 6, "\"id\":true");

  struct Case {
    const char* what;
    std::vector<const std::string*> loads;
    float firstAt;  // where the first crate ends
  };
  const Case cases[] = {
      {"A then B", {&a, &b}, 10},
      {"B then A", {&b, &a}, 1},
      {"A, B, A", {&a, &b, &a}, 1},
      {"A, a damaged one, B", {&a, &damaged, &b}, 10},
      {"B, a damaged one, A, A", {&b, &damaged, &a, &a}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    placeAt(100);
    for (const std::string* text : c.loads) EXPECT_EQ(saves.ReadSavedGame(*text, 1), text != &damaged);
    EXPECT_EQ(firstAt(), c.firstAt);
    EXPECT_EQ(roots[2]->transform().position().x, 3 * c.firstAt);
  }
}

}  // namespace
}  // namespace tide

namespace tide {
namespace {

// A scene open beside the main one when the game was saved opens again beside it on a load,
// with its records; a save without one loads as it always has, and one already open stays the
// one it is.
TEST(SavedGameWithASceneBeside, TheLoadOpensItAgain) {
  auto world = std::make_unique<engine::World>(engine::WorldOptions{.consoleLog = false});
  auto registerScenes = [](engine::World& w) {
    w.sceneRegistry().Register("Cellar", 1, [](engine::Scene& s) { s.CreateObject("Barrel"); });
    w.sceneRegistry().Register("Lighthouse", 2, [](engine::Scene& s) {
      auto& lamp = s.CreateObject("Lamp");
      lamp.Add<Moveable>();
      lamp.Add<RememberMoveable>().constantID = 1;
    });
    w.sceneRegistry().Register("Town", 3, [](engine::Scene& s) { s.CreateObject("Square"); });
  };
  auto open = [](engine::World& w) {
    std::vector<std::string> names;
    for (const auto& scene : w.scenes()) names.push_back(scene->name());
    return names;
  };
  registerScenes(*world);
  world->OpenScene("Cellar");
  const std::string alone = framework::PersistentServices::Get(*world).saveSystem().WriteSavedGame();
  world->OpenScene("Lighthouse", engine::SceneOpenMode::Beside)->FindObject("Lamp")->transform().position(
      Vector3(5, 0, 0));
  const std::string beside = framework::PersistentServices::Get(*world).saveSystem().WriteSavedGame();
  EXPECT_EQ(alone.find("subScenes"), std::string::npos);  // as a save has always been
  EXPECT_NE(beside.find(",\"subScenes\":[\"Lighthouse\"]}"), std::string::npos) << beside;

  struct Case {
    const char* what;
    const std::string* text;
    std::vector<const char*> openBefore;  // the first alone, the others beside it
    std::vector<std::string> openAfter;
  };
  const Case cases[] = {
      {"beside, into a world of another scene", &beside, {"Town"}, {"Cellar", "Lighthouse"}},
      {"beside, into a world where it is open", &beside, {"Cellar", "Lighthouse"}, {"Cellar", "Lighthouse"}},
      {"alone", &alone, {"Town"}, {"Cellar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<engine::World>(engine::WorldOptions{.consoleLog = false});
    registerScenes(*world);
    for (size_t i = 0; i < c.openBefore.size(); ++i)
      world->OpenScene(c.openBefore[i], i ? engine::SceneOpenMode::Beside : engine::SceneOpenMode::Replace);
    framework::SaveSystem& saves = framework::PersistentServices::Get(*world).saveSystem();
    ASSERT_TRUE(saves.ReadSavedGame(*c.text, 1)) << saves.lastProblem();
    EXPECT_EQ(open(*world), c.openAfter);
    EXPECT_EQ(world->activeScene()->name(), "Cellar");
    if (c.text == &beside) {
      engine::SceneObject* lamp = nullptr;
      for (const auto& scene : world->scenes())
        if (scene->name() == "Lighthouse") lamp = scene->FindObject("Lamp");
      ASSERT_NE(lamp, nullptr);
      EXPECT_EQ(lamp->transform().position(), Vector3(5, 0, 0));
    }
  }
  framework::SaveSystem::Contents contents;
  EXPECT_EQ(framework::SaveSystem::CheckSavedGame(beside, &contents), "");
  EXPECT_EQ(contents.subScenes, std::vector<std::string>{"Lighthouse"});
  EXPECT_EQ(framework::SaveSystem::CheckSavedGame(alone.substr(0, alone.size() - 1) + ",\"subScenes\":[3]}"),
            "\"subScenes\": sub-scene 1: not a text");
}

}  // namespace
}  // namespace tide
