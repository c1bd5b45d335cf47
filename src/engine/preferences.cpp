#include "engine/preferences.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/durable_file.h"
#include "engine/file_reader.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/utf8.h"

namespace tide::engine {

namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Values are kept as their JSON text, written by a writer that recurses as deep as they nest: a
// file nesting deeper than any preference does is damaged, found before it is parsed.
constexpr int kPreferenceDepthLimit = 64;

bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kPreferenceDepthLimit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Makes every missing folder of `dir` readable by the player alone.
bool MakePrivateFolders(const std::filesystem::path& dir, int& error) {
  std::filesystem::path built;
  for (const auto& part : dir) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0 || errno == EEXIST) continue;
    error = errno;
    return false;
  }
  return true;
}

// Takes an exclusive lock on "<file>.lock" for as long as it lives.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file) {
    auto path = file;
    path += ".lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

// One invalid byte would make the whole file unreadable to the JSON parser; each byte that does
// not start a well-formed UTF-8 sequence becomes U+FFFD instead, as saving does.
std::string WellFormedUtf8(std::string_view in, bool& replaced) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    if (const size_t length = Utf8SequenceLength(in.substr(i))) {
      out.append(in.substr(i, length));
      i += length;
    } else {
      out.append("\xEF\xBF\xBD");
      replaced = true;
      ++i;
    }
  }
  return out;
}

// A preference file is a few kilobytes; anything near this is not one.
constexpr std::size_t kPreferenceFileLimit = std::size_t{4} << 20;

// Moves a damaged file aside to "<file>.damaged", or "<file>.damaged-2", "-3", ... when earlier
// copies hold those names: each damaged file is kept, none replaces another.
bool KeepAside(const std::filesystem::path& file, std::filesystem::path& aside, int& error) {
  for (int n = 1; n <= 1000; ++n) {
    aside = file;
    aside += n == 1 ? std::string(".damaged") : fmt::format(".damaged-{}", n);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) {
      error = errno;
      return false;
    }
#endif
    // A file system (or a C library, as emscripten's) without a rename that refuses to replace:
    // a second name, then the old one dropped, which fails just the same when the name is taken.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      ::unlink(file.c_str());
      return true;
    }
    if (errno == EEXIST) continue;
    error = errno;
    return false;
  }
  error = EEXIST;
  return false;
}

}  // namespace

PreferenceStore::PreferenceStore(Log& log, std::filesystem::path file) : log_(log), file_(std::move(file)) {
  if (!file_.empty()) Load();
}

std::filesystem::path PreferenceStore::DefaultFile(std::string* problem) {
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is ignored, as the base-folder convention asks: it would name a
  // different folder from every working folder.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    // Never a shared folder such as /tmp: anyone could plant the file, or a link in its place.
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/') {
      base = std::filesystem::path(found->pw_dir) / ".config";
    } else {
      if (problem)
        *problem =
            "Preferences are kept in memory only: neither XDG_CONFIG_HOME nor HOME is set and the account has no "
            "home folder";
      return {};
    }
  }
  return base / "tidewater" / "preferences.json";
}

bool PreferenceStore::Contains(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PreferenceStore::Text(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() || !it->second.isText ? std::string(fallback) : it->second.text;
}

void PreferenceStore::SetText(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value{std::string(value), true});
  changes_.insert_or_assign(std::string(key), std::string(value));
  Save();
}

int PreferenceStore::Integer(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.isText) return fallback;
  int value = 0;
  const auto& text = it->second.text;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return (ec == std::errc() && end == text.data() + text.size()) ? value : fallback;
}

void PreferenceStore::SetInteger(std::string_view key, int value) { SetText(key, std::to_string(value)); }

float PreferenceStore::Number(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.isText) return fallback;
  float value = 0.0f;
  return ReadWholeFloat(it->second.text, value) ? value : fallback;
}

void PreferenceStore::SetNumber(std::string_view key, float value) { SetText(key, fmt::format("{}", value)); }

void PreferenceStore::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changes_.insert_or_assign(std::string(key), std::nullopt);
  Save();
}

void PreferenceStore::Clear() {
  values_.clear();
  changes_.clear();
  cleared_ = true;
  Save();
}

void PreferenceStore::Load() {
  // Under the lock, so that a damaged file is never moved aside just as another process replaces
  // it with a sound one. Without a folder there is no file, and nothing to lock.
  std::error_code ec;
  std::optional<FileLock> lock;
  const auto dir = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
  if (std::filesystem::is_directory(dir, ec)) lock.emplace(file_);
  if (Read(values_) == ReadResult::Refused) refused_ = true;
}

PreferenceStore::ReadResult PreferenceStore::Read(Values& into) {
  FileText got = ReadFileChecked(file_, kPreferenceFileLimit);
  if (got.missing) return ReadResult::Missing;
  if (!got.read) {
    log_.Error(fmt::format("Preference file {} {}; preferences are kept in memory and not saved", file_.string(),
                           got.problem));
    return ReadResult::Refused;
  }
  const std::string& raw = got.text;

  bool replaced = false;
  auto json = NestsTooDeep(raw) ? nlohmann::json(nlohmann::json::value_t::discarded)
                                : nlohmann::json::parse(WellFormedUtf8(raw, replaced), nullptr,
                                                        /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) {
    std::filesystem::path aside;
    int error = 0;
    if (!KeepAside(file_, aside, error)) {
      log_.Error(fmt::format(
          "Preference file {} is damaged and could not be kept aside as {} ({}); preferences are kept in memory and "
          "not saved",
          file_.string(), aside.string(), ErrorText(error)));
      return ReadResult::Refused;
    }
    log_.Warning(fmt::format("Preference file {} is damaged; it was kept as {} and preferences start empty",
                             file_.string(), aside.string()));
    into.clear();
    return ReadResult::Damaged;
  }
  if (replaced)
    log_.Warning(
        fmt::format("Preference file {} holds text that is not UTF-8; those bytes read as U+FFFD", file_.string()));
  into.clear();
  for (auto& [key, value] : json.items()) {
    if (value.is_string()) {
      into.insert_or_assign(key, Value{value.get<std::string>(), true});
    } else {
      into.insert_or_assign(key, Value{value.dump(), false});
    }
  }
  return ReadResult::Read;
}

void PreferenceStore::Save() {
  if (file_.empty()) {
    changes_.clear();
    return;
  }
  if (refused_) {
    log_.Error(fmt::format("Preferences were not saved: {} could not be read and is left as it is", file_.string()));
    return;
  }
  int error = 0;
  if (!MakePrivateFolders(file_.parent_path(), error)) {
    log_.Error(fmt::format("Preferences were not saved: could not make the folder {} ({})",
                           file_.parent_path().string(), ErrorText(error)));
    return;
  }
  FileLock lock(file_);
  if (!lock.held()) {
    log_.Error(
        fmt::format("Preferences were not saved: could not lock {} ({})", file_.string(), ErrorText(lock.error())));
    return;
  }
  // Other processes may have saved since: start from what is on disk now, and apply only what
  // this store changed.
  Values merged;
  if (Read(merged) == ReadResult::Refused) {
    refused_ = true;
    log_.Error(fmt::format("Preferences were not saved: {} could not be read and is left as it is", file_.string()));
    return;
  }
  if (cleared_) merged.clear();
  for (const auto& [key, value] : changes_) {
    if (value) {
      merged.insert_or_assign(key, Value{*value, true});
    } else {
      merged.erase(key);
    }
  }
  if (!Write(merged)) return;
  values_ = std::move(merged);
  changes_.clear();
  cleared_ = false;
}

bool PreferenceStore::Write(const Values& values) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (value.isText) {
      json[key] = value.text;
    } else {
      json[key] = nlohmann::json::parse(value.text, nullptr, /*allow_exceptions=*/false);
    }
  }
  // Bytes that are not UTF-8 would make the dump throw, and every later save with it; they are
  // written as U+FFFD instead.
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

  mode_t mode = 0600;
  if (struct stat info{}; ::stat(file_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) mode = info.st_mode & 07777;

  const DurableWrite result = WriteFileDurably(file_, text, mode);
  if (!result.written) {
    log_.Error(fmt::format("Preferences were not saved to {}: {} ({})", file_.string(), result.failure,
                           ErrorText(result.error)));
    return false;
  }
  if (!result.folderSynced) {
    log_.Warning(fmt::format("Preferences saved to {} may not survive a power cut: its folder could not be synced ({})",
                             file_.string(), ErrorText(result.error)));
  }
  return true;
}

}  // namespace tide::engine
