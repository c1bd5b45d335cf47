// A preference file's bytes: the store reads them (or keeps a damaged file aside), and a save
// over them then reads back with the key it set.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"

// Every save syncs its file and folder; a fuzz run needs neither and goes a hundred times faster.
extern "C" int fsync(int) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  // One folder for the run, gone when it ends (the suite replays the seeds on every run).
  static const struct Folder {
    fs::path path;
    Folder() {
      std::string name = (fs::temp_directory_path() / "tide-fuzz-prefs-XXXXXX").string();
      if (!::mkdtemp(name.data())) std::abort();
      path = name;
    }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  const fs::path& dir = folder.path;
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
  const fs::path file = dir / "preferences.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  tide::engine::Log log;
  tide::engine::PreferenceStore store(log, file);
  (void)store.Text("orv.editor.cheatmode");
  store.SetText("fuzz.key", "fuzz value \x1f");
  if (!store.writable()) return 0;
  tide::engine::PreferenceStore reopened(log, file);
  if (reopened.Text("fuzz.key") != "fuzz value \x1f") std::abort();
  return 0;
}
