#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/types.h"
#include "framework/content/game_content.h"

namespace tide {

// A game's own registrations (its step and component types), made after every floor's.
using RegisterGameTypes = std::function<void(engine::Types&)>;

// The one way a full type table is made: every floor's types in floor order (engine,
// framework, system), then the game's own, if any. Each registration describes its type from a
// new one, so a program makes its table once and keeps it.
std::shared_ptr<const engine::Types> BuildContentTypes(const RegisterGameTypes& game = {});

// The library's own table (BuildContentTypes() with no game types), made on first use and
// kept for the program's life.
std::shared_ptr<const engine::Types> ContentTypes();

// `content check DIR`: every fault of the folder, one line each (up to 50); empty when sound.
std::vector<std::string> CheckContentFolder(const std::filesystem::path& folder,
                                            std::shared_ptr<const engine::Types> types = ContentTypes());

// Reads and checks a content folder or files kept in memory; nullptr with the faults when it
// has any, in which case nothing of it can reach a world (see GameContent::Read for `namesOnly`).
std::shared_ptr<const framework::GameContent> ReadContent(const framework::ContentSource& source,
                                                          std::vector<std::string>& faults,
                                                          std::shared_ptr<const engine::Types> types = ContentTypes(),
                                                          std::shared_ptr<const framework::GameContent>* namesOnly = nullptr);

// Writes files kept in memory out as a content folder, each inside `folder` (a name that would
// lead out of it is refused). False with the reason in `problem` when a file cannot be written.
bool WriteContentFolder(const framework::MemorySource& files, const std::filesystem::path& folder,
                        std::string& problem);

// Writes `text` to `path`, replacing what was there. False with the reason in `problem`.
bool WriteTextFile(const std::filesystem::path& path, std::string_view text, std::string& problem);

}  // namespace tide
