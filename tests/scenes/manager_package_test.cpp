/*
 * Checks that ManagerPackage::AssignManagers copies the managers a package holds into the slots of
 * the shared References asset and logs one line saying how many it assigned. The fixture puts both
 * assets in the world's resources and keeps its own pointers to them, so a test fills the
 * package's fields, calls AssignManagers and then reads the slots and the captured log. A null
 * field leaves its slot as it was.
 */
#include <gtest/gtest.h>

#include "framework/settings/references.h"
#include "scene_fixture.h"
#include "scenes/manager_package.h"

namespace tide {
namespace {

using framework::ManagerAsset;
using framework::ManagerKind;
using testing::SystemTest;

struct Managers : SystemTest {
  std::shared_ptr<framework::References> references = std::make_shared<framework::References>();
  std::shared_ptr<ManagerPackage> package = std::make_shared<ManagerPackage>();
  Managers() {
    world.resources().Add("References", references);
    // The expected log lines begin with this same name.
    world.resources().Add("IslandManagers", package);
  }
};

TEST_F(Managers, WritesTheHeldManagersAndCountsThem) {
  auto scenes = std::make_shared<ManagerAsset>(ManagerKind::Scenes);
  auto menus = std::make_shared<ManagerAsset>(ManagerKind::Menus);
  auto oldSpeech = std::make_shared<ManagerAsset>(ManagerKind::Speech);
  // The package holds no speech manager, so this earlier one must survive and must not add to the
  // count of 2.
  references->slot(ManagerKind::Speech) = oldSpeech;
  package->sceneManager = scenes;
  package->menuManager = menus;
  package->AssignManagers(world);
  EXPECT_EQ(references->slot(ManagerKind::Scenes), scenes);
  EXPECT_EQ(references->slot(ManagerKind::Menus), menus);
  EXPECT_EQ(references->slot(ManagerKind::Speech), oldSpeech);
  EXPECT_EQ(references->slot(ManagerKind::Actions), nullptr);
  EXPECT_EQ(log->Messages(), std::vector<std::string>{Line("IslandManagers - (2) Managers assigned.")});
}

TEST_F(Managers, CountLines) {
  struct Case {
    int managers;
    std::string line;
  };
  // One case for each wording: none, singular and plural.
  const Case cases[] = {
      {0, "IslandManagers No Mangers assigned."},
      {1, "IslandManagers - (1) Manager assigned."},
      {8, "IslandManagers - (8) Managers assigned."},
  };
  std::shared_ptr<ManagerAsset>* fields[] = {
      &package->actionsManager,   &package->sceneManager,  &package->settingsManager, &package->inventoryManager,
      &package->variablesManager, &package->speechManager, &package->cursorManager,   &package->menuManager};
  for (const auto& c : cases) {
    log->Clear();
    // Every field is rewritten in each round, so nothing carries over from the case before. With
    // managers = 1 only actionsManager is set and the other seven become null.
    for (int i = 0; i < 8; ++i)
      *fields[i] = i < c.managers ? std::make_shared<ManagerAsset>(static_cast<ManagerKind>(i)) : nullptr;
    package->AssignManagers(world);
    EXPECT_EQ(log->Messages(), std::vector<std::string>{Line(c.line)});
  }
  EXPECT_EQ(references->slot(ManagerKind::Settings), package->settingsManager);
}

TEST_F(Managers, WithoutAReferencesAssetNothingIsWritten) {
  // The fixture's own pointer keeps the asset alive after its removal, so its slots can still be
  // read below.
  world.resources().Remove("References");
  package->sceneManager = std::make_shared<ManagerAsset>(ManagerKind::Scenes);
  package->AssignManagers(world);
  EXPECT_EQ(references->slot(ManagerKind::Scenes), nullptr);
  EXPECT_EQ(log->Messages(),
            std::vector<std::string>{Line("Can't assign managers - no References file found in Resources folder.")});
}

}  // namespace
}  // namespace tide
