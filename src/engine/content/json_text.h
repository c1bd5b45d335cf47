#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/types.h"

namespace tide::engine {

// How deep a content document's values may nest: far more than any scene needs (objects nest at
// most 100 levels, two each), and little enough that everything walking a value may recurse.
constexpr int kJsonDepthLimit = 256;

// What keeps a content document from reading: where (a JSON pointer, empty for the whole text)
// and why.
struct JsonProblem {
  std::string pointer;
  std::string message;
};

// Reads a content document's text into `out`, its keys in the order written. Its cost grows with
// the text's length alone, and nothing is built deeper than kJsonDepthLimit. A key written twice
// in one object is a problem at its pointer (each is reported; the text is still read to its end
// to find the others). False, with the problems, when the text is no such document.
bool ReadJsonText(std::string_view text, Json& out, std::vector<JsonProblem>& problems);

}  // namespace tide::engine
