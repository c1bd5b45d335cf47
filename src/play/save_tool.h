#pragma once

#include <cstdio>
#include <string>

#include "play/game_source.h"

namespace tide::play {

// `tidewater save show FILE [--content DIR]`: the saved game for a person, its texts escaped for
// the terminal. Writes nothing but its output; 1 when that cannot be written.
int ShowSave(const std::string& file, const std::string& content);
// `tidewater save check FILE`: 0 when the game's own load would take it; 1 naming the fault the
// load names otherwise (or when the output cannot be written). Writes nothing else.
int CheckSave(const std::string& file);

// The same on a text already read, `name` naming it, onto the given streams; `game` (may be
// null) names the objects.
int CheckSavedGameText(const std::string& text, const std::string& name, std::FILE* out, std::FILE* err);
int ShowSavedGameText(const std::string& text, const std::string& name, const PlayableGame* game, std::FILE* out,
                      std::FILE* err);

}  // namespace tide::play
