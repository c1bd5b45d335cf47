// Every object of the slice that the player can use is somewhere the pointer can reach: a grid
// of a thousand points over each scene, across the whole of the lighthouse's pan, finds each;
// and what moves when the player or the story moves it (a drag, a push, a turn) is drawn.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/object_path.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"
#include "framework/camera/view_camera.h"
#include "framework/input/clickable.h"
#include "play/game_source.h"

namespace tide::play {
namespace {

TEST(SliceReach, AGridOfClicksOverEachSceneFindsEveryUsableObject) {
  struct Case {
    const char* scene;
    std::vector<float> viewXs;  // where the lighthouse's view is panned to, in turn
    std::set<std::string> usable;
    std::set<std::string> shown;
  };
  const Case cases[] = {
      {"Harbour", {}, {"ExitDoor", "Bell", "StorePage"}, {}},
      {"Cellar", {}, {"Stairs"}, {}},
      {"Lighthouse",
       {-12, -6, 0, 6, 12},
       {"CellarHatch", "Parrot", "Keeper", "Quay/Crate", "Buoy", "Logbook", "LighthouseDoor",
        "LighthouseView/ExamineButton"},
       {"Lever", "Oar", "Chest", "Buoy", "Quay/Crate"}},
  };
  std::vector<std::string> faults;
  PlayableGame game;
  ASSERT_TRUE(ReadGame("", game, faults)) << ::testing::PrintToString(faults);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    InstallGame(game, world);
    ASSERT_NE(world.OpenScene(c.scene), nullptr);
    world.Run(2, 1.0f / 60);
    engine::DrawListBuilder builder;
    engine::DrawList list;
    std::set<std::string> found, drawn;
    auto sweep = [&] {
      builder.Build(world, framework::ViewCamera(world), list);
      for (const engine::DrawItem& item : list.items)
        if (item.object && !item.regionOnly) drawn.insert(engine::ObjectPath(*item.object));
      for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 25; ++j) {
          const engine::Vector2 at{(i + 0.5f) * 1280 / 40, (j + 0.5f) * 720 / 25};
          if (engine::SceneObject* over = list.ObjectAt(at, framework::TakesClicks)) found.insert(engine::ObjectPath(*over));
        }
    };
    if (c.viewXs.empty()) sweep();
    for (float x : c.viewXs) {
      engine::SceneObject* view = engine::FindInOpenScenes(world, "LighthouseView");
      ASSERT_NE(view, nullptr);
      view->transform().localPosition.x = x;
      sweep();
    }
    for (const std::string& name : c.usable) EXPECT_TRUE(found.contains(name)) << name << " is never under the pointer";
    for (const std::string& name : c.shown) EXPECT_TRUE(drawn.contains(name)) << name << " is never drawn";
  }
}

}  // namespace
}  // namespace tide::play
