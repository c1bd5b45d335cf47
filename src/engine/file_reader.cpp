#include "engine/file_reader.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>

namespace tide::engine {

namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileText ReadFileChecked(const std::filesystem::path& file, std::size_t limit, std::size_t spare) {
  FileText result;
  // Non-blocking: opening a named pipe would otherwise wait for a writer that may never come.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int error = errno;
    result.missing = error == ENOENT;
    result.problem =
        result.missing ? std::string("does not exist") : fmt::format("cannot be opened ({})", ErrorText(error));
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.problem = fmt::format("cannot be read ({})", ErrorText(errno));
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.problem = fmt::format("is {}, not a regular file", KindOf(info.st_mode));
    return result;
  }
  const auto size = static_cast<unsigned long long>(info.st_size);
  if (size > limit) {
    result.problem = fmt::format("is larger than the limit of {} bytes ({} bytes)", limit, size);
    return result;
  }
  // One byte past the limit tells a file that grew while being read.
  const std::size_t over = limit < SIZE_MAX ? limit + 1 : limit;
  try {
    // Sized for a file that does not change while it is read, with one byte more so that the
    // read that finds the end needs no second allocation. Files that say they are empty (those
    // of /proc) grow as they are read.
    std::size_t room = size > 0 ? static_cast<std::size_t>(size) + 1 : std::min<std::size_t>(4096, over);
    result.text.reserve(room + spare);
    result.text.resize(room);
    std::size_t length = 0;
    for (;;) {
      if (length == result.text.size()) {
        if (length > limit) break;
        result.text.resize(std::min<std::size_t>(length * 2, over));
      }
      const ssize_t n = ::read(fd.get(), result.text.data() + length, result.text.size() - length);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        result.text.clear();
        result.problem = fmt::format("cannot be read ({})", ErrorText(error));
        return result;
      }
      if (n == 0) break;
      length += static_cast<std::size_t>(n);
    }
    if (length > limit) {
      // It grew while being read.
      result.text.clear();
      result.problem = fmt::format("is larger than the limit of {} bytes", limit);
      return result;
    }
    result.text.resize(length);
    if (result.text.capacity() < length + spare) result.text.reserve(length + spare);
  } catch (const std::bad_alloc&) {
    result.text.clear();
    result.problem = fmt::format("is too large to read into memory ({} bytes)", size);
    return result;
  }
  result.read = true;
  return result;
}

}  // namespace tide::engine
