/*
 * Rebuilds the list of buttons from the current menus and conversations on each GUI pass, draws
 * it, and then acts on at most one click. Layout does the placing and stores in each button what a
 * click needs: an element with its menu title and slot, or a conversation with its option slot.
 * OnGui sends the first kind through PlayerMenus and the second straight to the conversation.
 */
#include "framework/menus/menu_gui.h"

#include <algorithm>

#include "engine/gui.h"
#include "engine/world.h"
#include "framework/conversations/conversation.h"
#include "framework/conversations/dialogue_option.h"
#include "framework/menus/menu.h"
#include "framework/menus/player_menus.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

namespace {

// Counting stops at the first slot whose original-language label is empty, so labels in slots 0, 1
// and 3 give 2 buttons. A slot past the end also reads as empty, which ends the loop.
int SlotCount(const MenuElement& element) {
  // An element without labels is one button captioned by its title.
  int count = 0;
  while (!element.GetLabel(count, 0).empty()) ++count;
  return std::max(count, 1);
}

}  // namespace

std::vector<MenuGui::Button> MenuGui::Layout(engine::World& world, bool offerConversations) {
  std::vector<Button> buttons;
  PersistentServices* services = PersistentServices::Find(world);
  const int language = services ? services->options().GetLanguage() : 0;

  float x = kMargin;
  if (PlayerMenus* menus = services ? &services->playerMenus() : world.FindComponent<PlayerMenus>()) {
    for (const auto& menu : menus->menus) {
      if (!menu->IsVisible()) continue;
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
      x += kButtonWidth + kGap;
    }
  }

  if (!offerConversations) return buttons;
  for (Conversation* conversation : world.FindAllComponents<Conversation>()) {
    if (!conversation->isActive()) continue;
    const int count = conversation->GetCount();
    const auto screenWidth = static_cast<float>(world.screen().width);
    const auto screenHeight = static_cast<float>(world.screen().height);
    const float width = std::min(screenWidth - 2 * kMargin, 2 * kButtonWidth);
    // Works upwards from the bottom margin: with 3 options on a screen 600 high, 600 - 16 - 3 * 42
    // + 6 = 464. The buttons start at 464, 506 and 548, and the last ends at 584, one margin above
    // the edge.
    float y = screenHeight - kMargin - static_cast<float>(count) * (kButtonHeight + kGap) + kGap;
    for (int slot = 0; slot < count; ++slot) {
      const DialogueOption* option = conversation->GetOptionAtSlot(slot);
      if (!option) continue;
      Button button{engine::Rect{(screenWidth - width) / 2, y, width, kButtonHeight}, option->optionLabel()};
      // The conversation's own slot number is kept, because skipped options make it differ from
      // the button's place in the stack.
      button.slot = slot;
      button.conversation = conversation;
      buttons.push_back(std::move(button));
      y += kButtonHeight + kGap;
    }
    break;  // one conversation offers its options at a time
  }
  return buttons;
}

void MenuGui::OnGui() {
  engine::World& w = world();
  std::vector<Button> buttons = Layout(w, offerConversations);
  // A click acts once the pass has drawn every button, so no button's action changes the
  // list being drawn.
  const Button* clicked = nullptr;
  // The GUI call stands before the test of clicked so that the remaining buttons are still drawn
  // after a hit; the first hit wins.
  for (const Button& button : buttons)
    if (w.gui().Button(button.rect, button.caption) && !clicked) clicked = &button;
  if (!clicked) return;
  if (clicked->conversation) {
    // An element that is not clickable is still drawn, but a click on it ends here without effect.
    clicked->conversation->RunOption(clicked->slot);
  } else if (clicked->element && clicked->element->isClickable) {
    if (PlayerMenus* menus = w.FindComponent<PlayerMenus>())
      menus->SimulateClick(clicked->menuTitle, *clicked->element, clicked->slot);
  }
}

}  // namespace tide::framework
