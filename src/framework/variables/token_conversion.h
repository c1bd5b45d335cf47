#pragma once

#include <string>
#include <string_view>

#include "framework/variables/variable_list.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

// Replaces the variable tokens in a text: "[var:ID]" by the global variable's value and
// "[localvar:ID]" by the local one's, in the given language. A token whose variable does not
// exist stays as written.
std::string ConvertTokens(std::string_view text, const VariableList* globals, const VariableList* locals,
                          int language = 0);
// Globals from the framework's persistent services, locals from the active scene, in the
// player's language.
std::string ConvertTokens(std::string_view text, engine::World& world);

}  // namespace tide::framework
