#pragma once

namespace tide::engine {
class World;
}

namespace tidewater {

// The game's scenes when no content folder is given: the harbour, whose exit door switches to
// the cellar after an interstitial; the cellar, whose stairs open the lighthouse beside it; the
// lighthouse, whose hatch closes the cellar (promoting the lighthouse), with the parrot (story
// and analytics events), its 2D view panned by dragging, the keeper's conversation and a crate
// on the quay that a push moves and a saved game keeps.
void RegisterDefaultScenes(tide::engine::World& world);

// The framework's conversation menu, which the stand-in framework leaves to the game: while a
// conversation is on, its options show in the menu "Conversation" (element "DialogList"), and
// the shown options are logged when they change. Called after every frame.
void ShowConversationMenu(tide::engine::World& world);

}  // namespace tidewater
