#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tide::engine {

// The 32 layers a scene object can be on, by number, and the names the project gives them.
class Layers {
 public:
  static constexpr int kCount = 32;

  Layers() {
    names_[0] = "Default";
    names_[2] = "Ignore Raycast";
  }

  // The number of the layer with this name; -1 when no layer has it.
  int NumberOf(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
      if (names_[i] == name) return i;
    return -1;
  }
  const std::string& NameOf(int number) const {
    static const std::string none;
    return number >= 0 && number < kCount ? names_[number] : none;
  }
  // Names a layer; a number outside 0..31 is ignored.
  void Name(int number, std::string name) {
    if (number >= 0 && number < kCount) names_[number] = std::move(name);
  }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace tide::engine
