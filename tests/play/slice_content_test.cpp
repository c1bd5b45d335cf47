// The built-in slice's assets come from its content: the publisher settings with their mixer,
// the manager package with a manager of each kind, the highlight templates.

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/template.h"
#include "engine/world.h"
#include "framework/settings/manager_asset.h"
#include "framework/settings/references.h"
#include "play/game_source.h"
#include "publisher/orvana_settings.h"
#include "scenes/manager_package.h"
#include "ui/hotspot_highlight_manager.h"

namespace tide::play {
namespace {

// Reads the slice's content and installs it in a world of its own for each test. GoogleTest builds
// a new fixture every time, so a mixer level set or a scene opened in one test is not seen by the
// next.
class SliceContent : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> faults;
    // A fatal failure here ends SetUp before the install and keeps the test body from running. The
    // faults are printed to say why the content was refused.
    ASSERT_TRUE(ReadGame("", game, faults)) << ::testing::PrintToString(faults);
    InstallGame(game, world);
  }

  tide::engine::World world{tide::engine::WorldOptions{.consoleLog = false}};
  PlayableGame game;
};

TEST_F(SliceContent, ThePublisherSettingsNameAMixerThatExposesBothAttenuations) {
  auto settings = tide::OrvanaSettings::Get(world);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->mixer, nullptr);
  EXPECT_EQ(settings->mixer->name(), "GameMixer");
  EXPECT_EQ(settings->mixerMusicAttn, "GameMusicAttn");
  EXPECT_EQ(settings->mixerSoundFxAttn, "GameSoundFxAttn");
  for (const std::string& parameter : {settings->mixerMusicAttn, settings->mixerSoundFxAttn}) {
    EXPECT_TRUE(settings->mixer->SetParameter(parameter, -40.0f)) << parameter;
    // Starts at a value other than the one written, so a read that reports success without filling
    // it in still fails.
    float value = 0;
    EXPECT_TRUE(settings->mixer->ReadParameter(parameter, value)) << parameter;
    EXPECT_EQ(value, -40.0f);
  }
  // A name the mixer does not expose is refused, which gives the successes above their meaning.
  EXPECT_FALSE(settings->mixer->SetParameter("MasterAttn", 0.0f));
}

TEST_F(SliceContent, TheManagerPackageAssignsAManagerOfEachKind) {
  auto package = world.resources().Find<tide::ManagerPackage>("Managers");
  ASSERT_NE(package, nullptr);
  using tide::framework::ManagerKind;
  // Pairs each field of the package with the kind it must hold, so two managers swapped between
  // fields are caught.
  const std::pair<std::shared_ptr<tide::framework::ManagerAsset>, ManagerKind> held[] = {
      {package->actionsManager, ManagerKind::Actions},     {package->sceneManager, ManagerKind::Scenes},
      {package->settingsManager, ManagerKind::Settings},   {package->inventoryManager, ManagerKind::Inventory},
      {package->variablesManager, ManagerKind::Variables}, {package->speechManager, ManagerKind::Speech},
      {package->cursorManager, ManagerKind::Cursors},      {package->menuManager, ManagerKind::Menus},
  };
  for (const auto& [manager, kind] : held) {
    // Checked before the manager is used. With no manager there is no name to print, so the
    // message gives the kind's number.
    ASSERT_NE(manager, nullptr) << static_cast<int>(kind);
    EXPECT_EQ(manager->kind(), kind) << manager->name();
  }
  package->AssignManagers(world);
  auto references = tide::framework::References::Find(world);
  ASSERT_NE(references, nullptr);
  // Compares pointers: the slot must hold the package's own manager, not an equal copy.
  for (const auto& [manager, kind] : held) EXPECT_EQ(references->slot(kind), manager) << manager->name();
}

TEST_F(SliceContent, TheLighthousesHighlightManagerSpawnsItsThirdTemplate) {
  // The scene is opened and stepped once before the spawn, which is given only the world and no
  // manager.
  ASSERT_NE(world.OpenScene("Lighthouse"), nullptr);
  world.Step(1.0f / 60);
  tide::engine::SceneObject* copy = tide::HotspotHighlightManager::Spawn(world, 1, {2, 1, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "HighlightGlow");
  EXPECT_EQ(copy->transform().position(), tide::engine::Vector3(2, 1, 0));
}

}  // namespace
}  // namespace tide::play
