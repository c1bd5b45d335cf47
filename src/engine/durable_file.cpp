#include "engine/durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace tide::engine {

namespace {

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string RandomSuffix() {
  unsigned char bytes[8] = {};
  // Linux's getrandom where there is one (tests stand in for it to fix the name drawn);
  // getentropy on the C libraries without it (emscripten's).
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const bool drawn = ::getrandom(bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
#else
  const bool drawn = ::getentropy(bytes, sizeof bytes) == 0;
#endif
  if (!drawn) {
    // Only the exclusive create keeps the name safe; the randomness only keeps it free.
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::memcpy(bytes, &now, sizeof bytes);
  }
  std::string out;
  for (unsigned char b : bytes) out += fmt::format("{:02x}", b);
  return out;
}

}  // namespace

DurableWrite WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
  DurableWrite result;
  // A fresh name beside the file, made exclusively and never through a link: whatever sits at a
  // name someone guessed is left alone.
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = file;
    temp += ".tmp-" + RandomSuffix();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  auto fail = [&](std::string_view what, int cause) {
    result.failure = what;
    result.error = cause;
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    return result;
  };
  if (fd < 0) {
    const int cause = errno;
    temp.clear();
    return fail("could not make a temporary file", cause);
  }
  // Held until the temporary file is renamed or removed: a save that finds a temporary file it
  // can lock knows that its writer is gone (RemoveStaleTemporaries).
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  if (::fchmod(fd, mode) != 0) return fail("could not set its mode", errno);
  if (!WriteAll(fd, bytes)) return fail("could not write", errno);
  // Synced before the rename, so that after a power cut the name holds either file, whole.
  if (::fsync(fd) != 0) return fail("could not sync", errno);
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail("could not replace it", errno);
  // Closed only now, which releases the lock; the bytes are on disk since the sync.
  ::close(fd);
  fd = -1;
  result.written = true;

  // The rename itself lasts only once the folder is synced.
  const auto dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0 && ::fsync(dirFd) == 0) {
    result.folderSynced = true;
  } else {
    result.error = errno;
  }
  if (dirFd >= 0) ::close(dirFd);
  return result;
}

bool IsTemporaryName(std::string_view name, std::string_view& target) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr std::size_t kDigits = 16;
  if (name.size() <= kMark.size() + kDigits) return false;
  const std::string_view suffix = name.substr(name.size() - kDigits);
  for (char c : suffix)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  if (name.substr(name.size() - kDigits - kMark.size(), kMark.size()) != kMark) return false;
  target = name.substr(0, name.size() - kDigits - kMark.size());
  return !target.empty();
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& ours) {
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view target;
    if (!IsTemporaryName(entry->d_name, target) || !ours(target)) continue;
    // Never through a link, and never anything but a regular file.
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // A write in progress holds its lock; one that was killed holds none.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlinkat(dirFd, entry->d_name, 0) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(dir);  // closes dirFd too
  return removed;
}

}  // namespace tide::engine
