#pragma once

namespace tide::engine {
class World;
}

namespace tidewater {

// The framework's conversation menu, which the stand-in framework leaves to the game: while a
// conversation is on, its options show in the menu "Conversation" (element "DialogList"), and
// the shown options are logged when they change. Called after every frame.
void ShowConversationMenu(tide::engine::World& world);

}  // namespace tidewater
