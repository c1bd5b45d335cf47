#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/types.h"

namespace tide {

// Every type of the table, family by family, with each field's kind, default, choices and what
// a reference names, as Markdown: what `tidewater content types` prints and docs/types.md holds.
std::string TypesText(const engine::Types& types);
// One type's part of it; nothing when the table has no type of that name.
std::optional<std::string> TypeText(const engine::Types& types, std::string_view name);

// JSON Schemas (draft 2020-12) of game.json and of a scene document, from the same table: an
// editor completes and checks content with them as it is typed. They say what a schema can
// (kinds, field names, type names, choices, object names); what one file names in another (a
// scene by number, an object by path, a variable by ID) only `content check` sees.
engine::Json GameSchema(const engine::Types& types);
engine::Json SceneSchema(const engine::Types& types);

// Writes game.schema.json and scene.schema.json into `folder` (made when missing). False with
// the reason when a file cannot be written.
bool WriteSchemas(const engine::Types& types, const std::filesystem::path& folder, std::string& problem);

}  // namespace tide
