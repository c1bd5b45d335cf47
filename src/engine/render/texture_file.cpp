/*
 * Turns PNG bytes or files into RGBA textures and lets a resource lookup find them by name in a
 * folder. A lookup goes from the finder through the name check and the file read to the decoder,
 * so files and memory meet the same size limits. A failure comes back as nullptr, with its reason
 * written only when the caller passed a string for it.
 */
#include "engine/render/texture_file.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <cstring>
#include <vector>

#include "engine/file_reader.h"
#include "engine/resources.h"

namespace tide::engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::shared_ptr<Texture2D> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
  // The decoder takes the length as an int, so a longer buffer has to be refused before the casts
  // below.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    SetError(error, bytes.empty() ? "no bytes" : "too large");
    return nullptr;
  }
  int width = 0, height = 0, channels = 0;
  // The size a picture claims is checked before it is decoded: a small file may claim pixels
  // enough to take all the memory there is.
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) &&
      (width > kPictureSideLimit || height > kPictureSideLimit ||
       static_cast<long long>(width) * height > kPicturePixelLimit)) {
    // 8192 by 2048 is exactly at the pixel limit and passes, while 8192 by 2049 ends here.
    SetError(error, fmt::format("{}x{} pixels is larger than a picture may be (at most {} a side, {} in all)", width,
                                height, kPictureSideLimit, kPicturePixelLimit));
    return nullptr;
  }
  stbi_uc* decoded =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, STBI_rgb_alpha);
  if (!decoded) {
    SetError(error, stbi_failure_reason() ? stbi_failure_reason() : "not a picture");
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>();
  texture->width = width;
  texture->height = height;
  // Four bytes a pixel whatever the file held, because the decoder was asked for RGBA; `channels`
  // is the file's own count.
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  texture->pixels.assign(decoded, decoded + size);
  stbi_image_free(decoded);
  texture->source = "memory";
  return texture;
}

std::shared_ptr<Texture2D> LoadPngFile(const std::filesystem::path& file, std::string* error) {
  const FileText read = ReadFileChecked(file);
  if (!read.read) {
    SetError(error, file.string() + " " + read.problem);
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes(read.text.begin(), read.text.end());
  std::string why;
  auto texture = DecodePng(bytes, &why);
  if (!texture) {
    SetError(error, file.string() + ": " + why);
    return nullptr;
  }
  texture->source = file.string();
  return texture;
}

// Checks the name part by part between slashes: "ui/v1.2" passes as "ui" and "v1.2", but "ui/../x"
// fails at its second part.
bool IsPlainAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.' || c == ' ';
      if (!plain) return false;
    }
    start = end + 1;
  }
  return true;
}

void FindTexturesIn(Resources& resources, std::filesystem::path folder) {
  resources.AddFinder([folder = std::move(folder)](std::string_view name) -> std::shared_ptr<Asset> {
    if (!IsPlainAssetName(name)) return nullptr;
    std::filesystem::path file = folder / (std::string(name) + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    // A file that won't decode looks like a missing one here: the next finder is asked, and since
    // a nullptr isn't kept, a later lookup reads the file again.
    return LoadPngFile(file);
  });
}

}  // namespace tide::engine
