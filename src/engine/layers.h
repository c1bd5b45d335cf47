#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tide::engine {

// The engine's 32 object layers and their names. Layer 0 is "Default" and layer 2
// "Ignore Raycast"; the game names the others.
class Layers {
 public:
  static constexpr int kCount = 32;

  Layers() {
    names_[0] = "Default";
    names_[2] = "Ignore Raycast";
  }

  // The layer with this name, or -1.
  int Index(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
      if (names_[i] == name) return i;
    return -1;
  }
  std::string_view Name(int layer) const { return layer >= 0 && layer < kCount ? names_[layer] : std::string_view{}; }
  // False when the layer is out of range.
  bool SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    names_[layer] = std::move(name);
    return true;
  }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace tide::engine
