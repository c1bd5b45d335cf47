#pragma once

#include <sys/types.h>

#include <filesystem>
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
// then the folder is synced. A failed write leaves the old file and no temporary behind.
DurableWrite WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, mode_t mode);

}  // namespace tide::engine
