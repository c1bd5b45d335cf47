#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

namespace tide::engine {

// How a durable write went. `failure` names the step that failed, in words for a log line, and
// `error` is its errno; after a write that worked, `error` is that of the folder sync, if it
// failed.
struct DurableWrite {
  bool written = false;       // the name now holds the new bytes
  bool folderSynced = false;  // and the rename will outlast a power cut
  std::string_view failure;
  int error = 0;
};

// Replaces `file` with `bytes` so that after a crash or a power cut the name holds either the old
// file or the new one, whole: a temporary file with an unpredictable name is created exclusively
// beside it (never through a link), given `mode`, written, synced and renamed over `file`, and
// then the folder is synced. The temporary file is locked while it lives. A failed write leaves the
// old file and no temporary behind.
DurableWrite WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, mode_t mode);

// True when `name` is one WriteFileDurably gives a temporary file ("<target>.tmp-" and 16
// lowercase hexadecimal digits); `target` is then the name of the file it was to replace.
bool IsTemporaryName(std::string_view name, std::string_view& target);

// Removes the temporary files that writes killed half way left in `folder`: regular files of a
// temporary name whose target `ours` accepts and that no write in progress holds. Nothing else
// is touched. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& ours);

}  // namespace tide::engine
