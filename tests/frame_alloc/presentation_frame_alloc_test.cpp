// Proves that a frame of the presentation widgets allocates nothing: two drag cameras panned by
// a drag under way (one moving its object, one shifting its frustum), a background image
// shaking, and a visible menu link copying a long label to its text mesh.

#include <gtest/gtest.h>

#include <memory>

#include "allocation_counter.h"
#include "engine/input/pointer_input.h"
#include "engine/interface/text_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/world.h"
#include "framework/camera/background_display.h"
#include "framework/camera/main_camera.h"
#include "framework/input/player_input.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"
#include "presentation/background_image.h"
#include "presentation/game_camera_2d_drag.h"
#include "ui/menu_link.h"

namespace tide {
namespace {

TEST(PresentationFrameAllocations, DragCamerasABackgroundShakeAndAVisibleMenuLinkAllocateNothing) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  auto settings = std::make_shared<framework::Settings>();
  settings->is2D = true;
  auto references = std::make_shared<framework::References>();
  references->slot(framework::ManagerKind::Settings) = settings;
  world.resources().Add(framework::References::kResourceName, references);
  auto& services = framework::PersistentServices::Get(world);

  auto& input = world.CreateObject("GameEngine").Add<framework::PlayerInput>();
  auto& main = world.CreateObject("MainCamera").Add<framework::MainCamera>();
  auto& flat = world.CreateObject("FlatCamera");
  flat.Add<engine::Camera>().orthographic = true;
  auto& panned = flat.Add<GameCamera2DDrag>();
  auto& deep = world.CreateObject("DeepCamera");
  deep.Add<engine::Camera>().orthographic = false;
  auto& shifted = deep.Add<GameCamera2DDrag>();
  shifted.xLock = shifted.yLock = framework::AxisLock::Limited;
  shifted.minX = shifted.minY = -3;
  shifted.maxX = shifted.maxY = 3;
  main.SetGameCamera(&panned);

  auto& backdrop = world.CreateObject("Backdrop").Add<BackgroundImage>();
  backdrop.backgroundTexture = std::make_shared<engine::Texture2D>();
  backdrop.TurnOn();

  auto& menu = services.playerMenus().AddMenu("Inventory");
  menu.isVisible = true;
  menu.AddElement("Items").SetLabel(0, 0, "A brass telescope, dented but whole");
  auto& sign = world.CreateObject("Sign");
  sign.Add<engine::TextMesh>();
  auto& link = sign.Add<MenuLink>();
  link.menuName = "Inventory";
  link.elementName = "Items";
  link.setTextLabels = true;

  engine::PointerInput& pointer = world.pointer();
  float x = 100;
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      pointer.MoveTo({x += 3, 200});
      world.Step(0.02f);
    }
  };
  pointer.MoveTo({x, 200});
  pointer.Press();
  backdrop.Shake(4, 1000);
  frames(5);  // first frames, the link's lookup, the drag under way, buffers grown
  ASSERT_EQ(input.dragState(), framework::PlayerInput::DragState::Camera);
  ASSERT_TRUE(link.IsVisible());

  const float xBefore = panned.xPos;
  bool visible = false;
  const long news = test_support::AllocationsIn([&] {
                      frames(10);
                      visible = link.IsVisible();
                    }).news;
  EXPECT_EQ(news, 0);
  EXPECT_TRUE(visible);
  EXPECT_LT(panned.xPos, xBefore);  // the drag to the right panned toward minX
  EXPECT_LT(shifted.perspectiveOffset.x, 0);
  EXPECT_NE(deep.Find<engine::Camera>()->projection()[2][0], 0);  // the frustum is off-centre
  EXPECT_GT(framework::BackgroundDisplay::Get(world).shakeIntensity(), 0);
  EXPECT_EQ(sign.Find<engine::TextMesh>()->text, "A brass telescope, dented but whole");
}

}  // namespace
}  // namespace tide
