#pragma once

#include <string>

#include "engine/content/types.h"

namespace tide::framework {

// A document as content files are written for a person to edit: what fits in 100 columns on one
// line ({"type": "Hotspot", "useList": "ExitDoor"}, [0, -2, 0]), anything longer one item a line
// with two-space indents, and a newline at the end.
std::string ContentText(const engine::Json& document);

}  // namespace tide::framework
