/*
 * Checks a manager that spawns short-lived highlight objects from a list of templates. The first
 * live manager registers itself in the static Instance, and the static Spawn goes through it,
 * copying the third template whatever icon is asked for and removing the copy after 0.75 seconds
 * of game time. Instance is shared by all tests while each has its own world, so it has to read as
 * empty once its manager is gone.
 */
#include "ui/hotspot_highlight_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/capture_log_sink.h"
#include "engine/world.h"

namespace tide {
namespace {

struct HotspotHighlightTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();

  HotspotHighlightTest() { world.log().AddSink(log); }

  static std::shared_ptr<engine::Template> Highlight(std::string name) {
    auto t = std::make_shared<engine::Template>();
    // A copy takes its template's name, which is how the tests tell which template was used.
    t->objectName = std::move(name);
    return t;
  }
  HotspotHighlightManager& Manager(int templates) {
    auto& manager = world.CreateObject("Highlights").Add<HotspotHighlightManager>();
    // Ring is the third name, so it exists only when three or more templates are asked for. Four
    // is the most this array can supply.
    const char* names[] = {"Look", "Use", "Ring", "Talk"};
    for (int i = 0; i < templates; ++i) manager.highlights.push_back(Highlight(names[i]));
    return manager;
  }
  int Count(const std::string& name) {
    int n = 0;
    for (const auto& root : world.activeScene()->roots())
      if (root->name() == name && !root->destroyPending()) ++n;
    return n;
  }
};

TEST_F(HotspotHighlightTest, TheFirstLiveManagerStaysTheInstance) {
  auto& first = Manager(3);
  EXPECT_EQ(HotspotHighlightManager::Instance.get(), &first);
  auto& second = Manager(3);
  EXPECT_EQ(HotspotHighlightManager::Instance.get(), &first);
  // Both managers go, so no second one is left to take over, and a manager created later can
  // become the instance.
  world.Destroy(first.sceneObject());
  world.Destroy(second.sceneObject());
  world.Step(0.1f);
  EXPECT_FALSE(HotspotHighlightManager::Instance);
  auto& third = Manager(3);
  EXPECT_EQ(HotspotHighlightManager::Instance.get(), &third);
}

TEST_F(HotspotHighlightTest, SpawnCopiesTheThirdTemplateWhateverTheIconForThreeQuartersOfASecond) {
  Manager(4);
  // The values cover icons below and above the third position, and 99 lies far outside the four
  // templates. None of them may change the result or cause an error.
  for (int icon : {0, 1, 3, 99}) {
    engine::SceneObject* copy = HotspotHighlightManager::Spawn(world, icon, {1, 2, 3});
    ASSERT_NE(copy, nullptr) << icon;
    EXPECT_EQ(copy->name(), "Ring");
    EXPECT_EQ(copy->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform().rotation(), engine::QuaternionIdentity());
  }
  EXPECT_EQ(Count("Ring"), 4);
  // 0.5 + 0.2 = 0.7 seconds is still short of the limit, so all four copies remain.
  world.Step(0.5f);
  world.Step(0.2f);
  EXPECT_EQ(Count("Ring"), 4);
  world.Step(0.05f);  // 0.75 s of game time
  // The extra 0.01 carries the clock clearly past 0.75, so rounding in the summed float steps
  // cannot decide the result.
  world.Step(0.01f);
  EXPECT_EQ(Count("Ring"), 0);
  EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

TEST_F(HotspotHighlightTest, WithoutAThirdTemplateOrALiveManagerNothingIsSpawnedAndAnErrorIsLogged) {
  // Spawn is static and can be called before any manager exists; it then returns null and logs an
  // error.
  EXPECT_EQ(HotspotHighlightManager::Spawn(world, 1, {0, 0, 0}), nullptr);
  auto& manager = Manager(2);
  EXPECT_EQ(HotspotHighlightManager::Spawn(world, 2, {0, 0, 0}), nullptr);
  // The list now has the needed length, so this reaches the check for an empty entry. The message
  // is the same and reports 3, the number of slots and not of usable templates.
  manager.highlights.push_back(nullptr);  // three slots, but the third is empty
  EXPECT_EQ(HotspotHighlightManager::Spawn(world, 2, {0, 0, 0}), nullptr);
  EXPECT_EQ(log->Messages(engine::LogLevel::Error),
            (std::vector<std::string>{
                "HotspotHighlightManager cannot spawn highlight 1: there is no manager",
                "HotspotHighlightManager cannot spawn highlight 2: it needs a third highlight template, and has 2",
                "HotspotHighlightManager cannot spawn highlight 2: it needs a third highlight template, and has 3"}));
  // The failed calls must leave no half-made object in the scene.
  EXPECT_EQ(world.activeScene()->roots().size(), 1u);  // only the manager's object
}

}  // namespace
}  // namespace tide
