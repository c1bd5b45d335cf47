/*
 * Draws the visible menus as buttons and turns a press into a click on a menu element. On each
 * OnGui pass ShowConversation first brings the conversation menu in line with the active
 * conversation, then Layout turns the menus into rectangles, and after drawing at most one click
 * goes to PlayerMenus. The order matters, since Layout reads the visibility and labels that
 * ShowConversation writes. shownBefore_ carries the last option list from pass to pass, so that
 * the log does not repeat it.
 */
#include "framework/menus/menu_gui.h"

#include <algorithm>

#include "engine/gui.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/conversations/conversation.h"
#include "framework/conversations/dialogue_option.h"
#include "framework/menus/menu.h"
#include "framework/menus/pause_menu.h"
#include "framework/menus/player_menus.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

namespace {

// Counts labels up to the first empty one in the original language, so a gap ends the list: "Yes",
// "No", "" gives 2, and no labels at all gives 1.
int SlotCount(const MenuElement& element) {
  // An element without labels is one button captioned by its title.
  int count = 0;
  while (!element.GetLabel(count, 0).empty()) ++count;
  return std::max(count, 1);
}

// The last active one, as the game found it.
Conversation* ConversationUnderWay(engine::World& world) {
  Conversation* on = nullptr;
  for (Conversation* conversation : world.FindAllComponents<Conversation>())
    if (conversation->isActive()) on = conversation;
  return on;
}

}  // namespace

std::vector<MenuGui::Button> MenuGui::Layout(engine::World& world) {
  std::vector<Button> buttons;
  PersistentServices* services = PersistentServices::Find(world);
  const int language = services ? services->options().GetLanguage() : 0;

  float x = kMargin;
  const Menu* conversationMenu = nullptr;
  // Without services the menus come from a PlayerMenus component in the world, and the language
  // stays 0.
  if (PlayerMenus* menus = services ? &services->playerMenus() : world.FindComponent<PlayerMenus>()) {
    for (const auto& menu : menus->menus) {
      // Menus that lay themselves out take no column: the pause menu (over everything) and one
      // with no elements of its own (the inventory bar, which draws itself).
      if (!menu->IsVisible() || menu->title == PauseMenu::kMenuTitle || menu->elements.empty()) continue;
      if (menu->title == kConversationMenu) {
        conversationMenu = menu.get();  // laid out below the rest
        continue;
      }
      float y = kMargin;
      for (const auto& element : menu->elements) {
        if (!element->isVisible) continue;
        const int slots = SlotCount(*element);
        for (int slot = 0; slot < slots; ++slot) {
          const std::string& label = element->GetLabel(slot, language);
          buttons.push_back(Button{engine::Rect{x, y, kButtonWidth, kButtonHeight},
                                   label.empty() ? element->title : label, element.get(), menu->title, slot});
          y += kButtonHeight + kGap;
        }
      }
      // Each menu laid out here takes a column, even when all its elements are hidden.
      x += kButtonWidth + kGap;
    }
  }

  Conversation* conversation = ConversationUnderWay(world);
  MenuElement* list = conversationMenu ? conversationMenu->GetElementWithName(kDialogueList) : nullptr;
  if (!conversation || !list || !list->isVisible) return buttons;
  const int count = conversation->GetCount();
  const auto screenWidth = static_cast<float>(world.screen().width);
  const auto screenHeight = static_cast<float>(world.screen().height);
  const float width = std::min(screenWidth - 2 * kMargin, 2 * kButtonWidth);
  // Stacks the options up from the bottom: three take three heights and two gaps. The kGap added
  // at the end cancels the one after the last button, which so ends kMargin above the screen's
  // edge.
  float y = screenHeight - kMargin - static_cast<float>(count) * (kButtonHeight + kGap) + kGap;
  for (int slot = 0; slot < count; ++slot) {
    // ShowConversation fills these labels in language 0 only; another language falls back to that
    // text where it has none of its own.
    Button button{engine::Rect{(screenWidth - width) / 2, y, width, kButtonHeight}, list->GetLabel(slot, language),
                  list, conversationMenu->title, slot, conversation};
    buttons.push_back(std::move(button));
    y += kButtonHeight + kGap;
  }
  return buttons;
}

void MenuGui::ShowConversation() {
  engine::World& w = world();
  auto& menus = PersistentServices::Get(w).playerMenus();
  Menu* menu = menus.GetMenuWithName(kConversationMenu);
  if (!menu) menu = &menus.AddMenu(std::string(kConversationMenu));
  MenuElement* list = menu->GetElementWithName(kDialogueList);
  if (!list) list = &menu->AddElement(std::string(kDialogueList));
  Conversation* on = ConversationUnderWay(w);
  if (!on) {
    menu->isVisible = false;
    // Text is left here only if options were shown before, so the end of a conversation is logged
    // once and not on every idle pass.
    if (!shownBefore_.empty()) w.log().Info("The conversation is over");
    shownBefore_.clear();
    return;
  }
  menu->isVisible = true;
  // Bound again on each pass to the conversation now active. The handle empties when that
  // conversation goes, and a late click then does nothing.
  list->onClick = [conversation = engine::Handle<Conversation>(*on)](int slot, ClickKind) {
    if (conversation) conversation->RunOption(slot);
  };
  std::string shown;
  const int count = on->GetCount();
  for (int slot = 0; slot < count; ++slot) {
    list->SetLabel(slot, 0, on->GetOptionAtSlot(slot)->optionLabel());
    shown += " [" + list->GetLabel(slot, 0) + "]";
  }
  list->SetLabel(count, 0, "");  // no option left over from a longer list before
  if (shown == shownBefore_) return;
  shownBefore_ = shown;
  w.log().Info("Dialogue options (" + std::to_string(count) + " of " + std::to_string(on->options.size()) +
               "):" + shown);
}

void MenuGui::OnGui() {
  engine::World& w = world();
  ShowConversation();
  // Under the pause menu the game's own menus wait.
  if (const PauseMenu* pause = PauseMenu::Find(w); pause && pause->open()) return;
  std::vector<Button> buttons = Layout(w);
  // A click acts once the pass has drawn every button, so no button's action changes the
  // list being drawn.
  const Button* clicked = nullptr;
  // Button() is called before !clicked is tested, so the buttons after a hit are still drawn; the
  // first hit wins.
  for (const Button& button : buttons)
    if (w.gui().Button(button.rect, button.caption) && !clicked) clicked = &button;
  // An element that is not clickable is drawn all the same, and a press on it is dropped here.
  if (!clicked || !clicked->element || !clicked->element->isClickable) return;
  if (PlayerMenus* menus = w.FindComponent<PlayerMenus>())
    menus->SimulateClick(clicked->menuTitle, *clicked->element, clicked->slot);
}

}  // namespace tide::framework
