#include "engine/preferences.h"

#include <fmt/format.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/log.h"

namespace tide::engine {

PreferenceStore::PreferenceStore(Log& log, std::filesystem::path file) : log_(log), file_(std::move(file)) {
  if (!file_.empty()) Load();
}

std::filesystem::path PreferenceStore::DefaultFile() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / "tidewater" / "preferences.json";
}

bool PreferenceStore::Contains(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PreferenceStore::Text(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

void PreferenceStore::SetText(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  Save();
}

int PreferenceStore::Integer(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  int value = 0;
  const auto& text = it->second;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return (ec == std::errc() && end == text.data() + text.size()) ? value : fallback;
}

void PreferenceStore::SetInteger(std::string_view key, int value) { SetText(key, std::to_string(value)); }

float PreferenceStore::Number(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  float value = 0.0f;
  const auto& text = it->second;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return (ec == std::errc() && end == text.data() + text.size()) ? value : fallback;
}

void PreferenceStore::SetNumber(std::string_view key, float value) { SetText(key, fmt::format("{}", value)); }

void PreferenceStore::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void PreferenceStore::Clear() {
  values_.clear();
  Save();
}

void PreferenceStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) {
    log_.Warning(fmt::format("Preference file {} is damaged; starting with no preferences", file_.string()));
    return;
  }
  for (auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values_.insert_or_assign(key, value.get<std::string>());
    } else {
      log_.Warning(fmt::format("Preference {} in {} is not a text; ignored", key, file_.string()));
    }
  }
}

void PreferenceStore::Save() {
  if (file_.empty()) return;
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) json[key] = value;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto temp = file_;
  temp += fmt::format(".tmp{}", ::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Bytes that are not UTF-8 would make the dump throw, and every later save with it; they are
    // written as U+FFFD instead.
    out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
      log_.Error(fmt::format("Could not write preferences to {}", temp.string()));
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    log_.Error(fmt::format("Could not replace {}: {}", file_.string(), ec.message()));
    std::filesystem::remove(temp, ec);
  }
}

}  // namespace tide::engine
