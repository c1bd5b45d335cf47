#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tide::engine {

class Log;

// The preference store: string keys and values. With a file it is read once when the store is
// made and written after every change, atomically (a temporary file, then a rename), so a crash
// never leaves half a file behind. A damaged file reads as empty, with a warning.
class PreferenceStore {
 public:
  // An empty path keeps the store in memory only.
  PreferenceStore(Log& log, std::filesystem::path file);

  // "$XDG_CONFIG_HOME/tidewater/preferences.json", or "~/.config/tidewater/preferences.json".
  static std::filesystem::path DefaultFile();

  bool Contains(std::string_view key) const;
  std::string Text(std::string_view key, std::string_view fallback = "") const;
  void SetText(std::string_view key, std::string_view value);
  int Integer(std::string_view key, int fallback = 0) const;
  void SetInteger(std::string_view key, int value);
  float Number(std::string_view key, float fallback = 0.0f) const;
  void SetNumber(std::string_view key, float value);
  void Remove(std::string_view key);
  void Clear();

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Save();

  Log& log_;
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace tide::engine
