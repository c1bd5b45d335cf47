#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/content/content_check.h"
#include "engine/object.h"
#include "framework/actions/action_list.h"
#include "framework/conversations/dialogue_option.h"

namespace tide::framework {

// A set of dialogue options the player picks from. Starting it puts the game in its
// dialogue-options state; choosing an option runs the option's actions and then, as the option
// says, comes back, stops or runs another conversation.
class Conversation : public engine::Component, public Clickable {
 public:
  static constexpr bool kLookedUp = true;  // found by kind, not by a walk of the scenes
  static constexpr std::string_view kTypeName = "Conversation";
  template <class V>
  void Fields(V& v) {
    v("interactionSource", interactionSource, {"InScene", "AssetFile", "CustomScript"});
    v("options", options);
  }

  // Where the options keep what they run.
  enum class OptionsSource { InScene = 0, AssetFile = 1, CustomScript = 2 };

  OptionsSource interactionSource = OptionsSource::InScene;
  std::vector<std::unique_ptr<DialogueOption>> options;

  // Each option checks what it names (an option's own CheckContent).
  void CheckContent(engine::ContentCheck& check) const;

  void Interact();
  ClickUse clickUse() const override { return ClickUse::Conversation; }
  void Clicked() override { Interact(); }
  bool isActive() const { return active_; }
  // How many options can show now.
  int GetCount() const;
  // The option shown at a slot (counting only those that can show); nullptr past the end.
  DialogueOption* GetOptionAtSlot(int slot) const;
  // The IDs of the options, in ascending order, for choosing a new one's.
  std::vector<int> GetIDArray() const;
  // The player picks the option shown at a slot. False (with nothing done) when there is none.
  bool RunOption(int slot);

 protected:
  void OnFrame() override;

 private:
  void AfterActions();

  bool active_ = false;
  bool waiting_ = false;  // a chosen option's actions are running
  ConversationAction after_ = ConversationAction::Stop;
  engine::Handle<Conversation> next_;
  engine::Handle<ActionList> sceneActions_;
  std::shared_ptr<ActionListAsset> assetActions_;
};

}  // namespace tide::framework
