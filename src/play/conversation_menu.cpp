/*
 * Each call of Show finds the active conversation, puts its options into the menu and ties clicks
 * to it, or hides the menu when none is active. The text kept between calls limits logging to
 * changes.
 */
#include "play/conversation_menu.h"

#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "framework/conversations/conversation.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"

namespace tide::play {

namespace framework = tide::framework;

void ConversationMenu::Show(engine::World& world) {
  auto& menus = framework::PersistentServices::Get(world).playerMenus();
  framework::Menu* menu = menus.GetMenuWithName("Conversation");
  if (!menu) {
    menu = &menus.AddMenu("Conversation");
    menu->AddElement("DialogList");
  }
  framework::MenuElement* list = menus.GetElementWithName("Conversation", "DialogList");
  framework::Conversation* on = nullptr;
  // With several active, the last one found wins.
  for (auto* conversation : world.FindAllComponents<framework::Conversation>())
    if (conversation->isActive()) on = conversation;
  if (!on) {
    menu->isVisible = false;
    if (!shownBefore_.empty()) world.log().Info("The conversation is over");
    shownBefore_.clear();
    return;
  }
  menu->isVisible = true;
  // Set again on each call, so a click runs the slot in the current conversation; the handle is
  // tested first because the click comes later.
  list->onClick = [conversation = engine::Handle<framework::Conversation>(*on)](int slot, framework::ClickKind) {
    if (conversation) conversation->RunOption(slot);
  };
  std::string shown;
  for (int slot = 0; slot < on->GetCount(); ++slot) {
    list->SetLabel(slot, 0, on->GetOptionAtSlot(slot)->optionLabel());
    shown += " [" + list->GetLabel(slot, 0) + "]";
  }
  // Labels and click are already up to date here; only the log line is skipped.
  if (shown == shownBefore_) return;
  shownBefore_ = shown;
  world.log().Info("Dialogue options (" + std::to_string(on->GetCount()) + " of " + std::to_string(on->options.size()) +
                   "):" + shown);
}

}  // namespace tide::play
