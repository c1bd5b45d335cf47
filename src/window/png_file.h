#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tide::window {

// RGBA pixels, rows from the top, as a drawer reads them back.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Writes a picture as a PNG file. False, with the reason in `error`, when it cannot.
bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string* error = nullptr);
// Reads a PNG file as RGBA. False, with the reason in `error`, when it cannot.
bool ReadPng(const std::filesystem::path& file, Picture& picture, std::string* error = nullptr);

}  // namespace tide::window
