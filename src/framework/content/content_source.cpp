/*
 * Reads content files by relative name from a disk folder or from a map in memory, refusing names
 * that lead outside the content root. Both sources share the check on the name itself; the folder
 * source checks again once links are resolved. On failure the caller's text is left as it was.
 */
#include "framework/content/content_source.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/file_reader.h"

namespace tide::framework {

namespace {

// A path as the content folder names it: relative, and never up out of it.
bool StaysInside(const std::filesystem::path& file) {
  // The root tests go beyond is_absolute, since on Windows "C:a.json" and "/a.json" are not
  // absolute yet do not start from the content folder.
  if (file.empty() || file.is_absolute() || file.has_root_name() || file.has_root_directory()) return false;
  // Compared part by part, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : file)
    if (part == "..") return false;
  return true;
}

}  // namespace

bool FolderSource::Read(const std::string& file, std::string& text, std::string& problem) const {
  const std::filesystem::path name(file);
  if (!StaysInside(name)) {
    problem = "is not inside the content folder";
    return false;
  }
  std::error_code error;
  // The root is resolved as well, so that both paths compared below are free of links.
  const std::filesystem::path root = std::filesystem::weakly_canonical(root_, error);
  if (error) {
    problem = fmt::format("cannot be found ({})", error.message());
    return false;
  }
  // Links are followed, but only to places inside the folder.
  const std::filesystem::path full = std::filesystem::weakly_canonical(root / name, error);
  if (error) {
    problem = fmt::format("cannot be found ({})", error.message());
    return false;
  }
  // With the root /game, /game/scenes/a.json gives "scenes/a.json", a link out to /other gives
  // "../other", and the root itself gives ".", which names no file.
  const std::filesystem::path inside = full.lexically_relative(root);
  if (inside.empty() || !StaysInside(inside) || *inside.begin() == ".") {
    problem = "is not inside the content folder";
    return false;
  }
  engine::FileText read = engine::ReadFileChecked(full, limit_);
  if (!read.read) {
    problem = read.problem;
    return false;
  }
  text = std::move(read.text);
  return true;
}

bool MemorySource::Read(const std::string& file, std::string& text, std::string& problem) const {
  if (!StaysInside(std::filesystem::path(file))) {
    problem = "is not inside the content folder";
    return false;
  }
  // Keys are matched in normal form with forward slashes: "scenes/./a.json" looks up
  // "scenes/a.json".
  auto it = files_.find(std::filesystem::path(file).lexically_normal().generic_string());
  if (it == files_.end()) {
    problem = "does not exist";
    return false;
  }
  text = it->second;
  return true;
}

}  // namespace tide::framework
