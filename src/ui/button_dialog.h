#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/content/content_check.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/scene_object.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_asset.h"
#include "framework/conversations/conversation.h"
#include "framework/conversations/dialogue_option.h"

namespace tide {

// One dialogue option of a conversation: its label, icon, on/off and lock state, what follows
// its actions, and the item the player must carry for it to be offered, if any.
class ButtonDialog : public framework::DialogueOption {
 public:
  static constexpr std::string_view kTypeName = "ButtonDialog";
  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("lineID", lineID);
    v("icon", icon);
    v("isOn", isOn);
    v("isLocked", isLocked);
    v("conversationAction", conversationAction, {"Return", "Stop", "RunOther"});
    v("newConversation", newConversation);
    v("ID", ID);
    v("isEditing", isEditing);
    v("hasBeenChosen", hasBeenChosen);
    v("linkToInventory", linkToInventory);
    v("linkedInventoryID", linkedInventoryID);
    v("dialogueOption", dialogueOption);
    v("assetFile", assetFile);
    v("customScriptObject", customScriptObject);
    v("customScriptFunction", customScriptFunction);
  }

  using ConversationAction = framework::ConversationAction;

  std::string label = "(Not set)";
  int lineID = -1;
  std::shared_ptr<engine::Texture2D> icon;
  bool isOn = false;
  // The conversation's requests to switch the option on or off leave it as it is.
  bool isLocked = false;
  ConversationAction conversationAction = ConversationAction::Return;
  engine::Handle<framework::Conversation> newConversation;
  int ID = 0;
  bool isEditing = false;
  bool hasBeenChosen = false;
  bool linkToInventory = false;
  int linkedInventoryID = 0;
  engine::Handle<framework::ActionList> dialogueOption;
  std::shared_ptr<framework::ActionListAsset> assetFile;
  engine::Handle<engine::SceneObject> customScriptObject;
  std::string customScriptFunction;

  // With every field at its start value, as content makes one before reading its fields.
  ButtonDialog() = default;
  // A new option of a conversation whose options have these IDs (ascending): it takes the
  // smallest positive ID not yet used.
  explicit ButtonDialog(std::span<const int> idArray);
  ButtonDialog(int _ID, std::string _label, bool _startEnabled, framework::ActionList* _dialogueOption,
               bool _endsConversation);
  ButtonDialog(int _ID, std::string _label, bool _startEnabled,
               std::shared_ptr<framework::ActionListAsset> _actionListAsset, bool _endsConversation);
  ButtonDialog(int _ID, std::string _label, bool _isOn);

  // An option linked to an item names one the game has.
  void CheckContent(engine::ContentCheck& check) const;
  static std::string ContentNote() {
    return "`isOn` is false unless written: an option without `\"isOn\": true` is never shown. With "
           "`linkToInventory`, it is shown only while the item `linkedInventoryID` (an item of the game) is "
           "carried.\n";
  }

  bool CanShow(engine::World& world) const override;

  int optionID() const override { return ID; }
  const std::string& optionLabel() const override { return label; }
  void MarkChosen() override { hasBeenChosen = true; }
  ConversationAction afterChoice() const override { return conversationAction; }
  framework::Conversation* nextConversation() const override { return newConversation.get(); }
  framework::ActionList* sceneActions() const override { return dialogueOption.get(); }
  std::shared_ptr<framework::ActionListAsset> assetActions() const override { return assetFile; }
  engine::SceneObject* scriptReceiver() const override { return customScriptObject.get(); }
  const std::string& scriptMessage() const override { return customScriptFunction; }
};

}  // namespace tide
