#pragma once

#include <string>
#include <string_view>

namespace tide::engine {

// A text from a file (an object's or a scene's name, a saved text) made safe to print: control
// characters (C0, DEL and the C1 range, which terminals take as commands) and bytes that are no
// UTF-8 are written as escapes, \e as \x1b, so that nothing a file holds can retitle, clear or
// move about the terminal it is shown on. Anything else, a backslash too, is kept as it is.
std::string TerminalText(std::string_view text);

// The same for JSON text (as a JSON writer writes it, valid UTF-8): JSON escapes C0 controls in
// its strings already; DEL and the C1 controls are escaped here the JSON way, \u007f and
// \u009b. It reads back as the same JSON.
std::string JsonTerminalText(std::string_view json);

}  // namespace tide::engine
