/*
 * Ties a scene object to a menu element by name and checks the label, visibility and clicks that
 * pass through the link. The fixture builds one menu with one element and a sign with a text mesh,
 * and Link adds the component, fills in its names and steps the world. That step does the single
 * lookup by name, so the names have to be set before it. Later physics steps copy the label of the
 * found element into the mesh.
 */
#include "ui/menu_link.h"

#include <gtest/gtest.h>

#include "engine/capture_log_sink.h"
#include "engine/interface/text_mesh.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/menus/player_menus.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"

namespace tide {
namespace {

using framework::DebugLog;

// The members depend on their order: the menus come from the world, the menu from the menus, the
// element from the menu and the mesh from the object.
struct MenuLinkTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  framework::PlayerMenus& menus = framework::PersistentServices::Get(world).playerMenus();
  framework::Menu& menu = menus.AddMenu("Inventory");
  framework::MenuElement& element = menu.AddElement("Items");
  engine::SceneObject& object = world.CreateObject("Sign");
  engine::TextMesh& mesh = object.Add<engine::TextMesh>();

  MenuLinkTest() {
    world.log().AddSink(log);
    element.SetLabel(0, 0, "Key");
    element.SetLabel(1, 0, "Lamp");
    element.SetLabel(1, 1, "Lampe");
  }
  // The defaults pick slot 1, which has labels in two languages, and ask for the mesh to be
  // written.
  MenuLink& Link(std::string menuName, std::string elementName, int slot = 1, bool labels = true) {
    auto& link = object.Add<MenuLink>();
    link.menuName = std::move(menuName);
    link.elementName = std::move(elementName);
    link.slot = slot;
    link.setTextLabels = labels;
    world.Step(0.02f);  // the lookup before the first frame, and one physics step
    return link;
  }
};

TEST_F(MenuLinkTest, TheLabelFollowsTheSlotAndThePlayersLanguageAtEachPhysicsStep) {
  auto& link = Link("Inventory", "Items");
  EXPECT_EQ(mesh.text, "Lamp");
  // The player's language is the one the framework's options hold.
  framework::PersistentServices::Get(world).options().optionsData = framework::OptionsData{.language = 1};
  // Changing the option alone leaves the mesh as it was; the new language shows after the next
  // physics step.
  EXPECT_EQ(mesh.text, "Lamp");
  world.Step(0.02f);
  EXPECT_EQ(mesh.text, "Lampe");
  // The argument is a language, not a slot: slot 1 in language 0 is Lamp, even while the player's
  // language is 1.
  EXPECT_EQ(link.GetLabel(0), "Lamp");
}

TEST_F(MenuLinkTest, NoLabelIsWrittenWhenNotAskedOrWithoutATextMesh) {
  mesh.text = "unchanged";
  Link("Inventory", "Items", 1, false);
  EXPECT_EQ(mesh.text, "unchanged");
  // With the mesh gone, the second link sits on an object that has no text mesh at all, and asks
  // for labels anyway.
  world.Destroy(mesh);
  auto& other = world.CreateObject("Bare").Add<MenuLink>();
  other.menuName = "Inventory";
  other.elementName = "Items";
  other.setTextLabels = true;
  world.Step(0.02f);
  EXPECT_EQ(other.GetLabel(0), "Key");  // found (slot 0), with nowhere to write
}

TEST_F(MenuLinkTest, VisibleOnlyWhenTheMenuIsAndTheElementIs) {
  auto& link = Link("Inventory", "Items");
  // The menu starts hidden while its element starts visible, so one of the two is not enough.
  EXPECT_FALSE(link.IsVisible());
  menu.isVisible = true;
  EXPECT_TRUE(link.IsVisible());
  element.isVisible = false;
  EXPECT_FALSE(link.IsVisible());
}

TEST_F(MenuLinkTest, InteractClicksTheElementAtItsSlotAndReportsAnUnclickableOne) {
  // Slot 2 has no label, which does not stop the click from carrying that slot number.
  auto& link = Link("Inventory", "Items", 2);
  link.Interact();
  EXPECT_EQ(element.clicks(), 1);
  EXPECT_EQ(element.lastClickSlot(), 2);
  EXPECT_TRUE(log->entries.empty());
  element.isClickable = false;
  link.Interact();
  EXPECT_EQ(element.clicks(), 2);  // still passed on
  EXPECT_EQ(log->Messages(engine::LogLevel::Info), std::vector<std::string>{DebugLog::Line("Cannot click on Items")});
}

TEST_F(MenuLinkTest, AnEmptyNameOrAMissingMenuLeavesTheLinkInertWithoutAWord) {
  struct Case {
    const char *menu, *element;
  };
  // Two empty names, then a menu and an element that do not exist.
  for (const Case& k : {Case{"", "Items"}, Case{"Inventory", ""}, Case{"Pause", "Items"}, Case{"Inventory", "Nope"}}) {
    auto& link = Link(k.menu, k.element);
    // Set after Link has already stepped once, so the next step is the one that could overwrite
    // it.
    mesh.text = "unchanged";
    world.Step(0.02f);
    // With the menu shown, a false IsVisible can come just from the failed lookup.
    menu.isVisible = true;
    link.Interact();
    EXPECT_EQ(mesh.text, "unchanged") << k.menu << "/" << k.element;
    EXPECT_FALSE(link.IsVisible());
    EXPECT_EQ(link.GetLabel(0), "");
    EXPECT_EQ(element.clicks(), 0);
    // Removed so that the next case's link is alone on the shared object.
    world.Destroy(link);
  }
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(MenuLinkTest, ALookupThatFailsWithAnErrorIsWarned) {
  // This makes the lookup itself fail, although both names are right. Unlike an unknown name, that
  // is logged as a warning.
  menus.menusBuilt = false;
  auto& link = Link("Inventory", "Items");
  EXPECT_EQ(link.element(), nullptr);
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
            std::vector<std::string>{DebugLog::Line("Cannot find Menu Element with name: Items on Menu: Inventory")});
}

TEST_F(MenuLinkTest, LaterChangesToTheNamesHaveNoEffect) {
  auto& link = Link("Inventory", "Items");
  link.elementName = "Other";
  world.Step(0.02f);
  // The link keeps the element it found at first; the new name would have matched none.
  EXPECT_EQ(link.element(), &element);
}

}  // namespace
}  // namespace tide
