#pragma once

#include <filesystem>
#include <string>

namespace tide::fuzz {

// A folder of this process's own for a run, emptied: its saved games, its preferences (the
// preference store's folder is set to one inside it) and any files the run is given. No window
// opens: SDL's video is the dummy one.
std::filesystem::path FreshScratch();

// Plays the built-in slice headless as `tidewater play` does, from a timeline and, when one is
// given, a gamepad script, for `frames` frames at most, in a fresh scratch folder. Returns the
// run's exit code.
int PlayOnce(const std::string& timeline, const std::string& padScript, int frames);

void WriteFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace tide::fuzz
