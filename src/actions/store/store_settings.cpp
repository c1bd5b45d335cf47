#include "actions/store/store_settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/file_reader.h"
#include "engine/log.h"
#include "engine/world.h"

namespace tide {

namespace {
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// A text field of the file, or nothing when it is absent or not a text.
void Read(const nlohmann::json& json, const char* key, std::string& out) {
  if (auto it = json.find(key); it != json.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

std::filesystem::path StoreSettings::File() {
  if (const char* file = Env(kFileVariable)) return file;
  // A relative XDG_CONFIG_HOME is ignored, as the base-folder convention asks.
  if (const char* xdg = Env("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "tidewater" / "store.json";
  if (const char* home = Env("HOME")) return std::filesystem::path(home) / ".config" / "tidewater" / "store.json";
  return {};
}

StoreSettings StoreSettings::Load(engine::World& world) {
  StoreSettings settings;
  std::string secret;
  const std::filesystem::path file = File();
  if (!file.empty()) {
    // A settings file is a few lines; the reader refuses a folder, a pipe or a device in its
    // place without blocking or throwing.
    const engine::FileText read = engine::ReadFileChecked(file, kFileLimit);
    if (!read.read && !read.missing) {
      world.log().Warning("The store settings file " + file.string() + " " + read.problem +
                          "; its settings are not used.");
    } else if (read.read) {
      // The parser's own messages quote what it read, which may be the secret: they are not logged.
      const nlohmann::json json = nlohmann::json::parse(read.text, nullptr, false);
      if (json.is_discarded() || !json.is_object()) {
        world.log().Warning("The store settings file " + file.string() +
                            " could not be read as a JSON object; its settings are not used.");
      } else {
        Read(json, "galaxyClientID", settings.galaxyClientID);
        Read(json, "galaxyClientSecret", secret);
        Read(json, "storePage", settings.storePage);
      }
    }
  }
  if (const char* v = Env(kClientIDVariable)) settings.galaxyClientID = v;
  if (const char* v = Env(kClientSecretVariable)) secret = v;
  if (const char* v = Env(kStorePageVariable)) settings.storePage = v;
  settings.galaxyClientSecret = StoreSecret(std::move(secret));
  return settings;
}

}  // namespace tide
