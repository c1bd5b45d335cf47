/*
 * Follows content from a folder on disk to a running world: the example game is read, installed,
 * opened and played from scene to scene. Tests on the shared fixture get the content already read
 * but install it themselves, since one looks only at the content and another installs it in two
 * worlds. The remaining tests need no world: they write the example's files to a new folder, spoil
 * one number in them, or read the index under different size limits.
 */
#include "framework/content/game_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "content/content.h"
#include "engine/file_reader.h"

#include "actions/action_scene.h"
#include "actions/action_scene_add.h"
#include "content_fixture.h"
#include "engine/capture_log_sink.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/hotspot.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/menus/player_menus.h"
#include "framework/scenes/constant_id.h"
#include "framework/scenes/scene_changer.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"
#include "framework/settings/settings.h"
#include "framework/variables/local_variables.h"
#include "presentation/background_image.h"
#include "scenes/orvana_host_services.h"

namespace tide {
namespace {

using testing::AllTypes;
using testing::ContentDataDir;

// Gives each test its own world, a sink that keeps the log, and the example content read but not
// yet installed. The EXPECT in the constructor records a fault without stopping the test, so each
// test asserts that content is not null before it uses it.
struct ExampleContent : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  std::shared_ptr<const framework::GameContent> content;

  ExampleContent() {
    // The sink goes in before the host services and the content, so whatever they log also counts
    // in the tests that expect no errors or warnings.
    world.log().AddSink(log);
    InstallOrvanaHostServices(world);
    std::vector<std::string> faults;
    content = framework::GameContent::Read(framework::FolderSource(ContentDataDir() / "example"), AllTypes(), faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  }
};

TEST_F(ExampleContent, BuildsItsFirstSceneWithReferencesResolved) {
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->firstScene(), "Harbour");
  content->Install(world);
  engine::Scene* harbour = world.OpenScene(content->firstScene());
  ASSERT_NE(harbour, nullptr);
  world.Step(0.1f);

  engine::SceneObject* crate = harbour->FindObject("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->parent()->name(), "Quay");
  EXPECT_FLOAT_EQ(crate->transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(crate->transform().position().y, -2.0f);
  EXPECT_EQ(crate->Find<framework::ConstantId>()->constantID, 101);
  EXPECT_FLOAT_EQ(crate->Find<engine::SpriteRenderer>()->colour.g, 0.6f);

  auto* door = harbour->FindObject("ExitDoor");
  ASSERT_NE(door, nullptr);
  // Compared by address: the reference must lead to the very component on this door, not to an
  // equal one elsewhere.
  EXPECT_EQ(door->Find<framework::Hotspot>()->useList.get(), door->Find<framework::ActionList>());
  auto* step = dynamic_cast<ActionScene*>(door->Find<framework::ActionList>()->actions.at(0).get());
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->sceneNumber, 2);
  EXPECT_TRUE(step->noAds);

  auto background = harbour->FindObject("Background")->Find<BackgroundImage>()->backgroundTexture;
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->name(), "HarbourBackground");
  EXPECT_EQ(background->width, 1920);

  auto* locals = harbour->FindComponent<framework::LocalVariables>(true);
  ASSERT_EQ(locals->vars.size(), 1u);
  EXPECT_EQ(locals->vars[0].label, "Visits");
  EXPECT_EQ(locals->vars[0].intValue, 1);
}

TEST_F(ExampleContent, SetsUpGlobalsInventoryMenusSettingsAndAssets) {
  ASSERT_NE(content, nullptr);
  content->Install(world);
  auto& services = framework::PersistentServices::Get(world);
  ASSERT_EQ(services.globalVariables().vars.size(), 1u);
  EXPECT_EQ(services.globalVariables().vars[0].label, "DoorOpened");
  EXPECT_EQ(services.globalVariables().vars[0].type, framework::VariableType::Boolean);

  auto* element = services.playerMenus().GetElementWithName("Conversation", "DialogList");
  ASSERT_NE(element, nullptr);
  // The first argument picks the option and the second the language, so (0, 1) is the German text
  // of the first option.
  EXPECT_EQ(element->GetLabel(1, 0), "Goodbye");
  EXPECT_EQ(element->GetLabel(0, 1), "Nach der Lampe fragen");

  EXPECT_TRUE(services.settings().is2D);
  auto references = framework::References::Find(world);
  // The slot hands back a general type. The cast gives null if it is empty or holds another kind
  // of manager, and the assertion catches both before an item is looked up.
  auto inventory =
      std::dynamic_pointer_cast<framework::InventoryManager>(references->slot(framework::ManagerKind::Inventory));
  ASSERT_NE(inventory, nullptr);
  ASSERT_NE(inventory->GetItem(7), nullptr);
  EXPECT_EQ(inventory->GetItem(7)->label, "Parrot");

  auto asset = world.resources().Find<framework::ActionListAsset>("GoToCellar");
  ASSERT_NE(asset, nullptr);
  ASSERT_EQ(asset->actions.size(), 1u);
  EXPECT_TRUE(asset->actions[0]->isAssetFile);
}

TEST_F(ExampleContent, TheExitDoorLeadsToTheCellarAndItsBackDoorGoesBackByName) {
  ASSERT_NE(content, nullptr);
  content->Install(world);
  world.OpenScene(content->firstScene());
  world.Step(0.1f);
  world.activeScene()->FindObject("ExitDoor")->Find<framework::Hotspot>()->Use();
  // The change of scene may take several steps, so the loop goes on until the new scene is active,
  // for at most 10 steps of 0.1 s. The active scene is asked for anew each time because the object
  // behind it changes.
  for (int i = 0; i < 10 && world.activeScene()->name() != "Cellar"; ++i) world.Step(0.1f);
  ASSERT_EQ(world.activeScene()->name(), "Cellar");

  world.activeScene()->FindObject("BackDoor")->Find<framework::Hotspot>()->Use();
  for (int i = 0; i < 10 && world.activeScene()->name() != "Harbour"; ++i) world.Step(0.1f);
  EXPECT_EQ(world.activeScene()->name(), "Harbour");
  EXPECT_EQ(log->Messages(engine::LogLevel::Error), std::vector<std::string>{});
}

// The harbour states its set-up in one line (as docs/content.md's example does): added beside
// the cellar it is managed as a sub-scene, with no warning that it lacks the set-up.
TEST_F(ExampleContent, TheHarbourAddedBesideTheCellarIsManaged) {
  ASSERT_NE(content, nullptr);
  world.log().alwaysOn(true);  // the cellar's service locator switches it off
  content->Install(world);
  engine::Scene* cellar = world.OpenScene("Cellar");
  ASSERT_NE(cellar, nullptr);
  world.Step(0.1f);
  // The step is added to an object made after the cellar was opened, so the content files need no
  // such step. Scene number 1 is the harbour, as the name checked below confirms.
  auto& add = cellar->CreateObject("Adder").Add<framework::ActionList>().AddStep<ActionSceneAdd>();
  add.sceneNumber = 1;
  cellar->FindObject("Adder")->Find<framework::ActionList>()->Interact();
  // All ten steps run, with no early way out, so a warning logged after the sub-scene has appeared
  // is still caught.
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  const auto subScenes = framework::PersistentServices::Get(world).sceneChanger().GetSubScenes();
  ASSERT_EQ(subScenes.size(), 1u);
  EXPECT_EQ(subScenes[0]->SceneInfo().name, "Harbour");
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning), std::vector<std::string>{});
  EXPECT_EQ(log->Messages(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(ExampleContent, NamesTheObjectsOfItsConstantIds) {
  ASSERT_NE(content, nullptr);
  // Each ID maps to its object's path from the scene's root, so 101 is the Crate below Quay. An
  // unknown scene gives an empty map.
  EXPECT_EQ(content->ConstantIds("Harbour"), (std::map<int, std::string>{{101, "Quay/Crate"}}));
  EXPECT_EQ(content->ConstantIds("Nowhere"), (std::map<int, std::string>{}));
}

// A scene name from the running game is a key of the index, never a file name.
TEST_F(ExampleContent, ASceneNameThatLooksLikeAFileOpensNothing) {
  ASSERT_NE(content, nullptr);
  content->Install(world);
  EXPECT_EQ(world.OpenScene("scenes/cellar.json"), nullptr);
  EXPECT_EQ(world.OpenScene("../example/scenes/cellar"), nullptr);
  // The real name still opens after the two refusals, so the nulls above come from the names and
  // not from a missing scene.
  EXPECT_NE(world.OpenScene("Cellar"), nullptr);
}

TEST_F(ExampleContent, EachWorldGetsObjectsOfItsOwn) {
  ASSERT_NE(content, nullptr);
  engine::World other{engine::WorldOptions{.consoleLog = false}};
  content->Install(world);
  content->Install(other);
  // Objects shared between the worlds would have equal addresses. Two failed lookups would be
  // equal too, as both are null, so the check also fails if the texture is missing.
  EXPECT_NE(world.resources().Find<engine::Texture2D>("HarbourBackground"),
            other.resources().Find<engine::Texture2D>("HarbourBackground"));
}

}  // namespace
}  // namespace tide

namespace tide {
namespace {

TEST(ContentFolderTool, WritesFilesOutAndTheFolderChecksSound) {
  // mkdtemp writes the unique name over the six X's, so the pattern must be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/tide-export-XXXXXX";
  const std::filesystem::path root = mkdtemp(pattern);
  std::map<std::string, std::string> files;
  for (const char* name : {"game.json", "scenes/harbour.json", "scenes/cellar.json"}) {
    auto read = engine::ReadFileChecked(testing::ContentDataDir() / "example" / name);
    ASSERT_TRUE(read.read) << read.problem;
    files[name] = read.text;
  }
  std::string problem;
  // Neither mygame nor its scenes folder exists yet, so the writer has to create both.
  ASSERT_TRUE(WriteContentFolder(framework::MemorySource(files), root / "mygame", problem)) << problem;
  EXPECT_EQ(CheckContentFolder(root / "mygame"), std::vector<std::string>{});

  // Taken from root/other, this name leads to root/escape.json, which is why the check below looks
  // for the file there.
  EXPECT_FALSE(WriteContentFolder(framework::MemorySource(std::map<std::string, std::string>{{"../escape.json", "{}"}}),
                                  root / "other", problem));
  EXPECT_EQ(problem, "../escape.json: is not inside the content folder");
  EXPECT_FALSE(std::filesystem::exists(root / "escape.json"));
  std::filesystem::remove_all(root);
}

// Found by the content fuzz target: a number too large for a double threw past the reader and
// ended the program.
TEST(ContentReader, ANumberPastTheRangeOfADoubleIsAFaultNotACrash) {
  std::map<std::string, std::string> files;
  for (const char* name : {"game.json", "scenes/harbour.json", "scenes/cellar.json"}) {
    auto read = engine::ReadFileChecked(testing::ContentDataDir() / "example" / name);
    ASSERT_TRUE(read.read) << read.problem;
    files[name] = read.text;
  }
  // The exponent is about 2.7e16, while a double ends near 1e308. The rest of the text is
  // well-formed JSON, so the number is the only cause of the fault.
  files["scenes/cellar.json"] = R"({"objects": [{"name": "Step", "position": [333333.3e026745986849527126, 0, 0]}]})";
  std::vector<std::string> faults;
  std::shared_ptr<const framework::GameContent> content;
  EXPECT_NO_THROW(content = framework::GameContent::Read(framework::MemorySource(files), AllTypes(), faults));
  // One unreadable scene is enough for the whole read to give null, even though the index and the
  // other scene are sound.
  EXPECT_EQ(content, nullptr);
  EXPECT_EQ(faults, std::vector<std::string>{
                        "scenes/cellar.json: invalid JSON: number overflow parsing '333333.3e026745986849527126'"});
}

}  // namespace
}  // namespace tide

namespace tide {
namespace {

// A content file is read up to the folder's limit and refused past it, with the limit named.
TEST(ContentFolderLimit, AFileLargerThanTheLimitIsRefused) {
  const std::filesystem::path folder = testing::ContentDataDir() / "example";
  // The size is taken from the file itself, so the cases still sit right at the limit when the
  // example is edited.
  const auto size = static_cast<std::size_t>(std::filesystem::file_size(folder / "game.json"));
  struct Case {
    std::size_t limit;
    bool reads;
  };
  // The limit is inclusive: a file of 1000 bytes reads with limits of 1000 and 1001 and is refused
  // with 999.
  for (const Case& c : {Case{size, true}, Case{size + 1, true}, Case{size - 1, false}}) {
    SCOPED_TRACE(c.limit);
    std::string text, problem;
    EXPECT_EQ(framework::FolderSource(folder, c.limit).Read("game.json", text, problem), c.reads);
    // In that example the refusal reads "is larger than the limit of 999 bytes (1000 bytes)". The
    // text must then stay empty, so a caller never gets the first part of a file.
    EXPECT_EQ(problem, c.reads ? "" : "is larger than the limit of " + std::to_string(c.limit) + " bytes (" +
                                          std::to_string(size) + " bytes)");
    EXPECT_EQ(text.size(), c.reads ? size : 0u);
  }
}

}  // namespace
}  // namespace tide
