#pragma once

#include <string>

namespace tide::play {

// `tidewater content check DIR`: 0 when the folder plays, 2 with every fault listed.
int CheckContent(const std::string& folder);
// `tidewater content export DIR`: writes the built-in slice out as a content folder.
int ExportContent(const std::string& folder);
// `tidewater content types [TYPE]`: every type of the table, or one, with its fields.
int ListTypes(const std::string& type);
// `tidewater content schema DIR`: writes game.schema.json and scene.schema.json into DIR.
int WriteContentSchemas(const std::string& folder);

}  // namespace tide::play
