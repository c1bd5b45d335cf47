/*
 * Carries out the content commands of the tidewater tool, each as a function that prints its
 * outcome and returns a number for it. The functions share no state and may be called in any
 * order. Results go to standard output and problems to standard error. 0 means done, 1 that files
 * could not be written, and 2 that the content has faults or the type asked for is unknown.
 */
#include "play/content_tool.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/content.h"
#include "content/type_docs.h"
#include "engine/terminal_text.h"
#include "framework/content/game_content.h"
#include "play/built_in_slice.h"
#include "play/game_check.h"
#include "play/game_source.h"
#include "play/timeline.h"

namespace tide::play {

int CheckContent(const std::string& folder) {
  size_t scenes = 0;
  const std::vector<std::string> faults = CheckGame(folder, &scenes);
  if (!faults.empty()) {
    for (const auto& fault : faults) fmt::print(stderr, "{}\n", tide::engine::TerminalText(fault));
    fmt::print(stderr, "{}\n", UnreadableGameLine(folder));
    return 2;
  }
  fmt::print("{}: the content is sound ({} {})\n", folder, scenes, scenes == 1 ? "scene" : "scenes");
  return 0;
}

int ExportContent(const std::string& folder) {
  const std::filesystem::path root(folder);
  std::error_code error;
  // A folder whose contents cannot be listed counts as not empty, so it is refused too.
  if (std::filesystem::exists(root, error) && !std::filesystem::is_empty(root, error)) {
    fmt::print(stderr, "tidewater: {} exists and is not empty; export writes into a new or empty folder\n", folder);
    return 1;
  }
  for (const EmbeddedFile& file : BuiltInSlice()) {
    const std::filesystem::path path = root / std::filesystem::path(file.path);
    // Does nothing, without error, where the folder is already there. With root out and path
    // a/b.json it makes out/a.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
      fmt::print(stderr, "tidewater: cannot make {}: {}\n", path.parent_path().string(), error.message());
      return 1;
    }
    // Binary mode keeps line ends from being translated, so the file holds exactly the embedded
    // bytes.
    std::ofstream out(path, std::ios::binary);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // Closing flushes the buffer, so the one test below catches a failed open, write or flush.
    out.close();
    if (!out) {
      fmt::print(stderr, "tidewater: cannot write {}: {}\n", path.string(), std::strerror(errno));
      return 1;
    }
  }
  fmt::print("Wrote the built-in content to {}; play it with: tidewater play --content {}\n", folder, folder);
  return 0;
}

int ListTypes(const std::string& type) {
  const auto types = tide::ContentTypes();
  if (type.empty()) {
    fmt::print("{}", tide::TypesText(*types));
    return 0;
  }
  const auto text = tide::TypeText(*types, type);
  if (!text) {
    fmt::print(stderr, "tidewater: no type named '{}' (tidewater content types lists them all)\n",
               tide::engine::TerminalText(type));
    return 2;
  }
  fmt::print("{}", *text);
  return 0;
}

int WriteContentSchemas(const std::string& folder) {
  std::string problem;
  if (!tide::WriteSchemas(*tide::ContentTypes(), folder, problem)) {
    fmt::print(stderr, "tidewater: {}\n", problem);
    return 1;
  }
  fmt::print("Wrote game.schema.json and scene.schema.json to {}\n", folder);
  return 0;
}

}  // namespace tide::play
