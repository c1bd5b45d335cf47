/*
 * Gives a fuzz run a clean folder, writes its inputs there and plays them; the folder comes first,
 * since asking for it wipes what an earlier call left.
 */
#include "play_once.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "play/play.h"

namespace tide::fuzz {

std::filesystem::path FreshScratch() {
  // Runs once per process; the last argument 0 keeps a video driver the environment already names.
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("tide_fuzz_play_" + std::to_string(::getpid()));
    ::setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    return path;
  }();
  // Registered after `folder` is built, so at exit it runs before that path is destroyed.
  static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(folder); }) == 0;
  (void)removedAtExit;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "config");
  return folder;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes as the statement ends, so the bytes are written out before the
  // return.
  std::ofstream(file, std::ios::binary) << bytes;
}

int PlayOnce(const std::string& timeline, const std::string& padScript, int frames) {
  const std::filesystem::path folder = FreshScratch();
  play::PlayOptions options;
  options.timeline = (folder / "timeline.txt").string();
  WriteFile(options.timeline, timeline);
  // An empty timeline still gets its file; an empty pad script gets none.
  if (!padScript.empty()) {
    options.gamepadScript = (folder / "pad.txt").string();
    WriteFile(options.gamepadScript, padScript);
  }
  options.frames = frames;
  options.quiet = true;
  options.traceFile = (folder / "trace.txt").string();
  options.saveDir = (folder / "saves").string();
  return play::Play(options);
}

}  // namespace tide::fuzz
