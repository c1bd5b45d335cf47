#include "framework/menus/menu_gui.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/capture_log_sink.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/headless_gui.h"
#include "engine/world.h"
#include "framework/conversations/conversation.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"
#include "ui/button_dialog.h"

namespace tide {
namespace {

using framework::MenuGui;

// The same buttons the window shows, seen and clicked through the headless GUI.
struct MenuGuiTest : ::testing::Test {
  // Declared first because the two references below are taken from it and must not outlive it.
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  framework::PersistentServices& services = framework::PersistentServices::Get(world);
  engine::HeadlessGui& gui = *world.gui().headless();
  MenuGuiTest() { services.sceneObject().Add<MenuGui>(); }
};

TEST_F(MenuGuiTest, VisibleMenusStandInColumnsOneButtonASlot) {
  auto& inventory = services.playerMenus().AddMenu("Inventory");
  inventory.isVisible = true;
  auto& items = inventory.AddElement("Items");
  items.SetLabel(0, 0, "Rope");
  // Slot 1 has a label in language 0 and another in language 1. The player's language is left at
  // its default, so the button reads Key and not Clef.
  items.SetLabel(1, 0, "Key");
  items.SetLabel(1, 1, "Clef");
  inventory.AddElement("Hidden").isVisible = false;
  auto& options = services.playerMenus().AddMenu("Options");
  options.isVisible = true;
  options.AddElement("Back");
  // Its visibility is left alone, which shows that a new menu starts hidden.
  services.playerMenus().AddMenu("Closed").AddElement("Never");
  world.Step(0.1f);
  // A second menu starts one button width and one gap to the right; a second slot starts one
  // button height and one gap down.
  const float x0 = MenuGui::kMargin, x1 = MenuGui::kMargin + MenuGui::kButtonWidth + MenuGui::kGap;
  const float y1 = MenuGui::kMargin + MenuGui::kButtonHeight + MenuGui::kGap;
  // Rope and Key come from Items and Back from Options. Stopping here on a wrong count keeps the
  // loop below from indexing past the end.
  ASSERT_EQ(gui.drawn().size(), 3u);
  struct Expected {
    const char* caption;
    engine::Rect rect;
  };
  const Expected expected[] = {
      {"Rope", {x0, MenuGui::kMargin, MenuGui::kButtonWidth, MenuGui::kButtonHeight}},
      {"Key", {x0, y1, MenuGui::kButtonWidth, MenuGui::kButtonHeight}},
      {"Back", {x1, MenuGui::kMargin, MenuGui::kButtonWidth, MenuGui::kButtonHeight}},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(gui.drawn()[i].caption, expected[i].caption);
    EXPECT_EQ(gui.drawn()[i].rect, expected[i].rect) << expected[i].caption;
  }
  ASSERT_TRUE(gui.Click("Key"));
  world.Step(0.1f);
  EXPECT_EQ(items.clicks(), 1);
  EXPECT_EQ(items.lastClickSlot(), 1);
  // An element that cannot be clicked is drawn but does nothing.
  items.isClickable = false;
  // Click succeeds because the button is there to be hit; the refusal shows in the count, which
  // stays at 1.
  ASSERT_TRUE(gui.Click("Rope"));
  world.Step(0.1f);
  EXPECT_EQ(items.clicks(), 1);
}

TEST_F(MenuGuiTest, AConversationOffersTheOptionsThatCanShowAndAClickChoosesOne) {
  auto& conversation = world.CreateObject("Talk").Add<framework::Conversation>();
  conversation.options.push_back(std::make_unique<ButtonDialog>(1, "Hidden", false));
  conversation.options.push_back(std::make_unique<ButtonDialog>(2, "Ask about the lamp", true));
  auto leave = std::make_unique<ButtonDialog>(3, "Leave", true);
  // Taken before the move. The dialog stays at the same heap address when its owner changes, so
  // the reference is good while the conversation keeps the option.
  ButtonDialog& leaveRef = *leave;
  conversation.options.push_back(std::move(leave));
  world.Step(0.1f);
  EXPECT_TRUE(gui.drawn().empty());  // not under way
  conversation.Interact();
  world.Step(0.1f);
  ASSERT_EQ(gui.drawn().size(), 2u);
  EXPECT_EQ(gui.drawn()[0].caption, "Ask about the lamp");
  EXPECT_EQ(gui.drawn()[1].caption, "Leave");
  const engine::Rect last = gui.drawn()[1].rect;
  // The options are laid out from the bottom: the last one ends a margin above the screen's lower
  // edge, centred across it.
  EXPECT_FLOAT_EQ(last.y + last.height, static_cast<float>(world.screen().height) - MenuGui::kMargin);
  EXPECT_FLOAT_EQ(last.x + last.width / 2, static_cast<float>(world.screen().width) / 2);
  ASSERT_TRUE(gui.Click("Leave"));
  world.Step(0.1f);
  EXPECT_TRUE(leaveRef.hasBeenChosen);
}

// A conversation's options are the menu "Conversation": its list element has a slot per option
// that can show, so a menu link's click (the element's own click) chooses the same option as
// the button's. What is offered is logged once each time it changes, and the end once.
TEST_F(MenuGuiTest, TheConversationUnderWayIsAMenuWhoseListChoosesTheOptions) {
  auto log = std::make_shared<engine::CaptureLogSink>();
  world.log().AddSink(log);
  auto& conversation = world.CreateObject("Talk").Add<framework::Conversation>();
  conversation.options.push_back(std::make_unique<ButtonDialog>(1, "Hidden", false));
  auto ask = std::make_unique<ButtonDialog>(2, "Ask about the lamp", true);
  ask->conversationAction = framework::ConversationAction::Return;
  ButtonDialog& askRef = *ask;
  conversation.options.push_back(std::move(ask));
  auto leave = std::make_unique<ButtonDialog>(3, "Leave", true);  // made to end the conversation
  ButtonDialog& leaveRef = *leave;
  conversation.options.push_back(std::move(leave));
  auto captions = [&] {
    std::vector<std::string> out;
    for (const auto& drawn : gui.drawn()) out.push_back(drawn.caption);
    return out;
  };
  using Captions = std::vector<std::string>;

  world.Step(0.1f);
  framework::Menu* menu = services.playerMenus().GetMenuWithName(MenuGui::kConversationMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->IsVisible());
  framework::MenuElement* list = menu->GetElementWithName(MenuGui::kDialogueList);
  ASSERT_NE(list, nullptr);

  conversation.Interact();
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_EQ(captions(), (Captions{"Ask about the lamp", "Leave"}));
  EXPECT_EQ(log->Count("Dialogue options (2 of 3): [Ask about the lamp] [Leave]"), 1);

  // A menu link's click: the option at slot 0 runs, and the conversation comes back to the same list.
  services.playerMenus().SimulateClick(MenuGui::kConversationMenu, *list, 0);
  EXPECT_TRUE(askRef.hasBeenChosen);
  world.Step(0.1f);
  EXPECT_EQ(log->Count("Dialogue options (2 of 3): [Ask about the lamp] [Leave]"), 1);

  // One option fewer: its button goes with it, and a menu link to the second slot shows nothing.
  askRef.isOn = false;
  world.Step(0.1f);
  EXPECT_EQ(captions(), (Captions{"Leave"}));
  EXPECT_EQ(list->GetLabel(0, 0), "Leave");
  EXPECT_EQ(list->GetLabel(1, 0), "");
  EXPECT_EQ(log->Count("Dialogue options (1 of 3): [Leave]"), 1);

  ASSERT_TRUE(gui.Click("Leave"));
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_TRUE(leaveRef.hasBeenChosen);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(captions(), Captions{});
  EXPECT_EQ(log->Count("The conversation is over"), 1);
}

}  // namespace
}  // namespace tide
