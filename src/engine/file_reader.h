#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tide::engine {

// What reading a file gave: its whole text, or why not.
struct FileText {
  bool read = false;     // `text` holds the whole file
  bool missing = false;  // nothing has that name (a quiet case for optional files)
  std::string text;
  // Why the file was not read, in words that follow its name in a log line: "is a folder, not a
  // regular file", "is larger than the limit of 1048576 bytes", "cannot be opened (Permission
  // denied)". Never any of the file's contents.
  std::string problem;
};

// Files the system reads are a few megabytes at most; a saved game of a very large world may be
// more, and asks for its own limit.
inline constexpr std::size_t kFileReadLimit = std::size_t{16} << 20;

// Reads a whole file the system relies on (preferences, settings, saved games, content) from a
// name a user or another program may have put anything at. It opens without blocking, so a
// named pipe cannot hold the program up; reads only a regular file, so a folder or a device such
// as /dev/zero is refused; stops at `limit` bytes, so a file that grows cannot take all memory;
// and reports every failure instead of throwing. Links are followed: a user may keep the file
// elsewhere. `spare` bytes of capacity are kept free past the text, for parsers that read a
// little beyond the end.
FileText ReadFileChecked(const std::filesystem::path& file, std::size_t limit = kFileReadLimit, std::size_t spare = 0);

}  // namespace tide::engine
