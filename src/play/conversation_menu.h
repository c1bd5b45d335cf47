#pragma once

#include <string>

namespace tide::engine {
class World;
}

namespace tide::play {

// The framework's conversation menu, which the stand-in framework leaves to the game: while a
// conversation is on, its options show in the menu "Conversation" (element "DialogList"), and
// the shown options are logged when they change.
class ConversationMenu {
 public:
  // After every frame.
  void Show(tide::engine::World& world);

 private:
  std::string shownBefore_;  // the options last logged; empty while no conversation is on
};

}  // namespace tide::play
