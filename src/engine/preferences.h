#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tide::engine {

class Log;

// The preference store: string keys and text values, kept in a JSON object. With a file it is
// read once when the store is made and written after every change.
//
// A save takes a lock (a ".lock" file beside it), reads the file again, applies only the keys
// this store changed or removed, and replaces the file through a temporary one made exclusively
// beside it, synced before the rename and with its folder synced after: other processes' keys
// survive, and neither a crash nor a power cut leaves half a file behind. Values that are not
// text are kept as they were. A file that does not parse is kept aside as "<file>.damaged" (or
// "<file>.damaged-2", "-3", ... beside earlier copies) with a warning; a file that cannot be read, or is not a regular
// file, is never overwritten: the store works in memory and each save fails with an error.
class PreferenceStore {
 public:
  // An empty path keeps the store in memory only.
  PreferenceStore(Log& log, std::filesystem::path file);

  // "$XDG_CONFIG_HOME/tidewater/preferences.json" (when that is an absolute path), else
  // "$HOME/.config/tidewater/preferences.json", else the same under the account's home folder. Empty when there is no
  // private folder to use; then `problem` (when given) gets the reason, to log.
  static std::filesystem::path DefaultFile(std::string* problem = nullptr);

  bool Contains(std::string_view key) const;
  // Keys whose value is not a text read as the fallback (and are kept as they are).
  std::string Text(std::string_view key, std::string_view fallback = "") const;
  void SetText(std::string_view key, std::string_view value);
  int Integer(std::string_view key, int fallback = 0) const;
  void SetInteger(std::string_view key, int value);
  float Number(std::string_view key, float fallback = 0.0f) const;
  void SetNumber(std::string_view key, float value);
  void Remove(std::string_view key);
  void Clear();

  const std::filesystem::path& file() const { return file_; }
  // False once the file turned out unreadable or not a regular file: changes stay in memory.
  bool writable() const { return !file_.empty() && !refused_; }

 private:
  // A text, or any other JSON value kept as its JSON text so that it is written back unchanged.
  struct Value {
    std::string text;
    bool isText = true;
  };
  using Values = std::map<std::string, Value, std::less<>>;
  enum class ReadResult { Missing, Read, Damaged, Refused };

  void Load();
  void Save();
  // Reads file_ into `into`. Logs what went wrong; a damaged file is moved aside.
  ReadResult Read(Values& into);
  bool Write(const Values& values);

  Log& log_;
  std::filesystem::path file_;
  Values values_;
  // Keys set or removed since the last save; an empty optional marks a removal.
  std::map<std::string, std::optional<std::string>, std::less<>> changes_;
  bool cleared_ = false;
  bool refused_ = false;
};

}  // namespace tide::engine
