// The store settings file's bytes: read as its three texts or refused with one warning, and
// the file is named in it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "actions/store/store_settings.h"
#include "engine/capture_log_sink.h"
#include "engine/world.h"

// The path, world and sink are made on the first input and kept for later ones; each input then
// replaces the file and empties the sink before loading.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  using tide::StoreSettings;
  static const fs::path file = [] {
    // mkdtemp writes the folder's real name over the X characters, so it needs this string's own
    // mutable buffer.
    std::string name = (fs::temp_directory_path() / "tide-fuzz-store-XXXXXX").string();
    if (!::mkdtemp(name.data())) std::abort();
    const fs::path path = fs::path(name) / "store.json";
    ::setenv(StoreSettings::kFileVariable, path.c_str(), 1);
    // Drops whatever the process inherited under these names, so that the outcome depends on the
    // input bytes.
    for (const char* name :
         {StoreSettings::kClientIDVariable, StoreSettings::kClientSecretVariable, StoreSettings::kStorePageVariable})
      ::unsetenv(name);
    return path;
  }();
  static tide::engine::World world{tide::engine::WorldOptions{.consoleLog = false}};
  static const auto sink = [] {
    auto s = std::make_shared<tide::engine::CaptureLogSink>();
    world.log().AddSink(s);
    return s;
  }();
  // The temporary stream closes at the end of this statement, so the bytes are flushed before Load
  // opens the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  sink->Clear();
  const StoreSettings settings = StoreSettings::Load(world);
  if (sink->entries.size() > 1) std::abort();
  for (const auto& entry : sink->entries)
    if (entry.message.find(file.string()) == std::string::npos) std::abort();  // names the file
  (void)settings;
  return 0;
}
