/*
 * Runs a conversation as a small cycle driven by frames. Interact opens it, RunOption closes it
 * and starts the chosen option's actions, OnFrame waits until those have ended, and AfterActions
 * then reopens it, opens another or stops. Slots count only the options that can show at the
 * moment of asking, so a slot number may mean another option later.
 */
#include "framework/conversations/conversation.h"

#include <algorithm>
#include <typeinfo>

#include "engine/messages.h"
#include "engine/world.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/action_list_runner.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

void Conversation::Interact() {
  active_ = true;
  PersistentServices::Get(world()).stateHandler().gameState(GameState::DialogOptions);
}

int Conversation::GetCount() const {
  int count = 0;
  for (const auto& option : options)
    if (option->CanShow(world())) ++count;
  return count;
}

DialogueOption* Conversation::GetOptionAtSlot(int slot) const {
  if (slot < 0) return nullptr;
  for (const auto& option : options)
    if (option->CanShow(world()) && slot-- == 0) return option.get();
  return nullptr;
}

std::vector<int> Conversation::GetIDArray() const {
  std::vector<int> ids;
  ids.reserve(options.size());
  for (const auto& option : options) ids.push_back(option->optionID());
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool Conversation::RunOption(int slot) {
  DialogueOption* option = active_ ? GetOptionAtSlot(slot) : nullptr;
  // Also refuses a pick while the conversation is not open, such as a second one before it is
  // opened again.
  if (!option) return false;
  active_ = false;
  auto& services = PersistentServices::Get(world());
  // Set before the actions start, so that a state they set themselves is not overwritten.
  services.stateHandler().gameState(GameState::Normal);
  option->MarkChosen();
  // What follows is noted now, so AfterActions need not go back to the option once its actions
  // have run.
  after_ = option->afterChoice();
  next_ = engine::Handle<Conversation>(option->nextConversation());
  // At most one of these is filled below; one left from an earlier choice would make OnFrame wait
  // for the wrong actions.
  sceneActions_.reset();
  assetActions_.reset();
  switch (interactionSource) {
    case OptionsSource::InScene:
      if (ActionList* list = option->sceneActions()) {
        sceneActions_ = engine::Handle<ActionList>(list);
        list->Interact();
      }
      break;
    case OptionsSource::AssetFile:
      if ((assetActions_ = option->assetActions())) services.runner().Run(assetActions_);
      break;
    case OptionsSource::CustomScript:
      if (engine::SceneObject* receiver = option->scriptReceiver()) engine::Deliver(*receiver, option->scriptMessage());
      break;
  }
  // Set even if nothing was started or a script message was delivered; OnFrame then finds nothing
  // running and moves on at its next call.
  waiting_ = true;
  return true;
}

void Conversation::OnFrame() {
  if (!waiting_) return;
  const ActionListRunner& runner = PersistentServices::Get(world()).runner();
  if (ActionList* list = sceneActions_.get(); list && list->IsRunning()) return;
  if (assetActions_ && runner.IsRunning(*assetActions_)) return;
  waiting_ = false;
  AfterActions();
}

void Conversation::AfterActions() {
  switch (after_) {
    case ConversationAction::Return: Interact(); break;
    case ConversationAction::RunOther:
      if (Conversation* next = next_.get()) next->Interact();
      break;
    case ConversationAction::Stop: break;
  }
}

void Conversation::CheckContent(engine::ContentCheck& check) const {
  const engine::ContentCheck list = check.Within("options");
  for (size_t i = 0; i < options.size(); ++i)
    if (const DialogueOption* option = options[i].get()) list.Within(i).Item(option, typeid(*option));
}

}  // namespace tide::framework
