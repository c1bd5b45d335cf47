/*
 * Writes and reads pictures as PNG files, encoding with stb_image_write and decoding with the
 * engine's own loader.
 */
#include "window/png_file.h"

#include <stb_image_write.h>

#include "engine/render/texture_file.h"

namespace tide::window {

bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string* error) {
  // Four bytes a pixel, so 2 by 3 needs 24. The encoder reads that many without knowing the
  // buffer's size, so a mismatch has to stop here.
  const size_t expected = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != expected) {
    if (error) *error = "the picture is empty";
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                      picture.width * 4)) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool ReadPng(const std::filesystem::path& file, Picture& picture, std::string* error) {
  auto texture = engine::LoadPngFile(file, error);
  // On failure picture keeps what it held.
  if (!texture) return false;
  picture.width = texture->width;
  picture.height = texture->height;
  picture.pixels = std::move(texture->pixels);
  return true;
}

}  // namespace tide::window
