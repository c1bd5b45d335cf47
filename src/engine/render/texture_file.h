#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/render/texture.h"

namespace tide::engine {

class Resources;

// The largest picture decoded: 8192 pixels a side, 16,777,216 in all (64 MB as RGBA).
inline constexpr int kPictureSideLimit = 8192;
inline constexpr long long kPicturePixelLimit = 16'777'216;

// Decodes a PNG held in memory into a texture with RGBA pixels. nullptr, with the reason in
// `error` when given, for bytes that are no picture.
std::shared_ptr<Texture2D> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// Reads and decodes a PNG file; the texture's source is the file's path.
std::shared_ptr<Texture2D> LoadPngFile(const std::filesystem::path& file, std::string* error = nullptr);

// Lets `resources` find textures by name in `folder`: a name that is not yet known is looked for
// as "<folder>/<name>.png". Only plain names are looked for (letters, digits, '_', '-', '.',
// and '/' between folder names, never ".."), so a name from the game's data cannot reach a
// file outside the folder.
void FindTexturesIn(Resources& resources, std::filesystem::path folder);
bool IsPlainAssetName(std::string_view name);

}  // namespace tide::engine
