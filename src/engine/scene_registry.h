#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tide::engine {

class Scene;

// The scenes the game can load, by name and build index. A builder fills a new, empty scene;
// tests and the runner register builders in code, content files register them as they load.
class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;

  struct Entry {
    std::string name;
    int buildIndex;
    Builder build;
  };

  // Replaces an entry with the same name or build index.
  void Register(std::string name, int buildIndex, Builder build);
  const Entry* Find(std::string_view name) const;
  const Entry* Find(int buildIndex) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace tide::engine
