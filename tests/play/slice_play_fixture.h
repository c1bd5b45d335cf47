#pragma once

// Plays the built-in slice in this process from a timeline written by the test, and hands back
// its trace: what a player's walk through the slice did, line by line.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "play/play.h"

namespace tide::play {

struct SlicePlay {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tide_slice_play_" + std::to_string(::getpid()));
  SlicePlay() { std::filesystem::create_directories(folder); }
  ~SlicePlay() { std::filesystem::remove_all(folder); }
  SlicePlay(const SlicePlay&) = delete;
  SlicePlay& operator=(const SlicePlay&) = delete;

  // The walk from the harbour to the lighthouse, as the built-in timeline makes it.
  static constexpr const char* kToTheLighthouse =
      "10 press ExitDoor\n11 release\n20 host ad-complete\n40 press Stairs\n41 release\n"
      "60 press CellarHatch\n61 release\n";

  std::string Run(const std::string& timeline, PlayOptions options = {}) {
    const auto file = folder / "timeline.txt";
    std::ofstream(file) << timeline;
    const auto traced = folder / "trace.txt";
    options.timeline = file.string();
    options.traceFile = traced.string();
    options.quiet = true;
    options.saveDir = (folder / "saves").string();
    exitCode = Play(options);
    std::stringstream text;
    text << std::ifstream(traced).rdbuf();
    return text.str();
  }

  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }

  int exitCode = -1;
};

}  // namespace tide::play
