#include "ui/button_dialog.h"

#include "engine/world.h"
#include "framework/inventory/runtime_inventory.h"

namespace tide {

ButtonDialog::ButtonDialog(std::span<const int> idArray) {
  isOn = true;
  label = "";
  // One pass over the ascending IDs: each one equal to the candidate pushes it up.
  int candidate = 1;
  for (int id : idArray)
    if (id == candidate) ++candidate;
  ID = candidate;
}

ButtonDialog::ButtonDialog(int _ID, std::string _label, bool _startEnabled, framework::ActionList* _dialogueOption,
                           bool _endsConversation) {
  label = std::move(_label);
  isOn = _startEnabled;
  dialogueOption = engine::Handle<framework::ActionList>(_dialogueOption);
  ID = _ID;
  conversationAction = _endsConversation ? ConversationAction::Stop : ConversationAction::Return;
}

ButtonDialog::ButtonDialog(int _ID, std::string _label, bool _startEnabled,
                           std::shared_ptr<framework::ActionListAsset> _actionListAsset, bool _endsConversation) {
  label = std::move(_label);
  isOn = _startEnabled;
  assetFile = std::move(_actionListAsset);
  ID = _ID;
  conversationAction = _endsConversation ? ConversationAction::Stop : ConversationAction::Return;
}

ButtonDialog::ButtonDialog(int _ID, std::string _label, bool _isOn) {
  label = std::move(_label);
  ID = _ID;
  isOn = _isOn;
  conversationAction = ConversationAction::Stop;
}

bool ButtonDialog::CanShow(engine::World& world) const {
  if (!isOn) return false;
  if (!linkToInventory) return true;
  // Only an inventory that is there can say the item is carried; one is not made for asking.
  const auto* inventory = world.FindComponent<framework::RuntimeInventory>();
  return inventory && inventory->Count(linkedInventoryID) > 0;
}

void ButtonDialog::CheckContent(engine::ContentCheck& check) const {
  if (linkToInventory) check.InventoryItem("linkedInventoryID", linkedInventoryID);
}

}  // namespace tide
