#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"

namespace tide::engine {

// A picture the renderers draw: its size and, once loaded, its pixels as RGBA bytes, rows from
// the top. A texture made in code may have a size and no pixels; it draws as its tint alone.
class Texture : public Asset {
 public:
  static constexpr std::string_view kTypeName = "Texture";
  template <class V>
  void Fields(V& v) {
    v("width", width);
    v("height", height);
    v("file", source);
  }

  Texture() : id_(NextId()) {}

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  // Where the pixels came from: in content, the PNG file inside the content folder ("file");
  // empty for a texture made in code.
  std::string source;

  bool hasPixels() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
  // Unique for the run, never reused: a drawer can cache what it made from this texture by it.
  std::uint64_t id() const { return id_; }
  // Counts changes to the pixels, so that a drawer's copy knows when it is stale.
  std::uint32_t revision() const { return revision_; }
  void PixelsChanged() { ++revision_; }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
  }
  std::uint64_t id_;
  std::uint32_t revision_ = 0;
};

// A flat picture, as most textures are.
class Texture2D : public Texture {
 public:
  static constexpr std::string_view kTypeName = "Texture2D";
};

}  // namespace tide::engine
