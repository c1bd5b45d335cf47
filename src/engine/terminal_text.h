#pragma once

#include <string>
#include <string_view>

namespace tide::engine {

// A text from a file (an object's or a scene's name, a saved text) made safe to print: control
// characters (C0, DEL and the C1 range, which terminals take as commands), bytes that are no
// UTF-8 and the backslash itself are written as escapes, \e as \x1b, so that nothing a file holds
// can retitle, clear or move about the terminal it is shown on. Anything else is kept as it is.
std::string TerminalText(std::string_view text);

}  // namespace tide::engine
