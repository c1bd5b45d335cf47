#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "actions/store/store_secret.h"

namespace tide::engine {
class World;
}

namespace tide {

// The settings of the desktop store editions, read at run time and never part of the sources:
// the GOG Galaxy client ID and secret and the address of the game's store page. Each comes from
// its environment variable when that is set, otherwise from the store settings file, a JSON
// object with the keys "galaxyClientID", "galaxyClientSecret" and "storePage" (at
// $TIDEWATER_STORE_SETTINGS, else tidewater/store.json in the user's config directory).
struct StoreSettings {
  static constexpr const char* kClientIDVariable = "TIDEWATER_GALAXY_CLIENT_ID";
  static constexpr const char* kClientSecretVariable = "TIDEWATER_GALAXY_CLIENT_SECRET";
  static constexpr const char* kStorePageVariable = "TIDEWATER_STORE_PAGE";
  static constexpr const char* kFileVariable = "TIDEWATER_STORE_SETTINGS";
  // Larger than any settings file of three keys could be.
  static constexpr std::size_t kFileLimit = 64 * 1024;

  std::string galaxyClientID;
  StoreSecret galaxyClientSecret;
  std::string storePage;

  // A file that cannot be read is a warning in the world's log that names the file but none of
  // its contents; the environment still counts.
  static StoreSettings Load(engine::World& world);
  // The settings file in use; empty when there is no place for one.
  static std::filesystem::path File();
};

}  // namespace tide
