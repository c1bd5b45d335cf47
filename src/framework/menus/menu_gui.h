#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/rect.h"

namespace tide::framework {

class Conversation;
class Menu;
class MenuElement;

// Draws the player's visible menus and the options of a conversation under way as buttons of
// the engine's GUI, and turns a click on one into the player's click. Whatever GUI back-end is
// in use shows the same buttons: a window draws them, a headless test clicks them.
class MenuGui : public engine::Component {
 public:
  // One button: a slot of a menu element, or an option of a conversation.
  struct Button {
    engine::Rect rect;
    std::string caption;
    MenuElement* element = nullptr;  // with the menu's title below; nullptr for an option
    std::string menuTitle;
    int slot = 0;
    Conversation* conversation = nullptr;  // the conversation whose option this is
  };

  // Menus stand side by side from the top-left corner, a column each, one button a slot;
  // dialogue options stack above the bottom of the screen, centred.
  static constexpr float kMargin = 16;
  static constexpr float kButtonWidth = 260;
  static constexpr float kButtonHeight = 36;
  static constexpr float kGap = 6;

  // Off where the game shows a conversation's options as a menu of its own.
  bool offerConversations = true;

  // Where the buttons are now, in drawing order. Labels are in the player's language.
  static std::vector<Button> Layout(engine::World& world, bool offerConversations = true);

 protected:
  void OnGui() override;
};

}  // namespace tide::framework
