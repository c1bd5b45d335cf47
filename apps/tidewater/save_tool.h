#pragma once

#include <string>

namespace tidewater {

// `tidewater save show FILE [--content DIR]`: the saved game for a person. Writes nothing.
int ShowSave(const std::string& file, const std::string& content);
// `tidewater save check FILE`: 0 when every scene, record and field reads; 1 naming the first
// fault otherwise. Writes nothing.
int CheckSave(const std::string& file);

}  // namespace tidewater
