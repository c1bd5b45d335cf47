#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/rect.h"

namespace tide::framework {

class Conversation;
class Menu;
class MenuElement;

// Draws the player's visible menus as buttons of the engine's GUI, and turns a click on one
// into the player's click. Whatever GUI back-end is in use shows the same buttons: a window
// draws them, a headless test clicks them.
//
// The options of a conversation under way are one of those menus: the menu "Conversation"
// (made when the game has none), whose element "DialogList" has a slot per option that can
// show. So a click on an option's button, a menu link to the list and a test's click all go
// the same way, through the element. The options shown are logged when they change
// ("Dialogue options (2 of 3): [Ask about the lamp] [Goodbye]"), and the end of the
// conversation too ("The conversation is over").
class MenuGui : public engine::Component {
 public:
  static constexpr std::string_view kConversationMenu = "Conversation";
  static constexpr std::string_view kDialogueList = "DialogList";

  // One button: a slot of a menu element.
  struct Button {
    engine::Rect rect;
    std::string caption;
    MenuElement* element = nullptr;
    std::string menuTitle;
    int slot = 0;
    Conversation* conversation = nullptr;  // for a dialogue option: the conversation under way
  };

  // Menus stand side by side from the top-left corner, a column each, one button a slot;
  // dialogue options stack above the bottom of the screen, centred.
  static constexpr float kMargin = 16;
  static constexpr float kButtonWidth = 260;
  static constexpr float kButtonHeight = 36;
  static constexpr float kGap = 6;

  // Where the buttons are now, in drawing order. Labels are in the player's language.
  static std::vector<Button> Layout(engine::World& world);

  // Brings the conversation menu up to date with the conversation under way: shown with its
  // options, or hidden. The GUI pass does it before it draws.
  void ShowConversation();

 protected:
  void OnGui() override;

 private:
  std::string shownBefore_;  // the options last logged; empty while no conversation is on
};

}  // namespace tide::framework
