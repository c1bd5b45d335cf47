/*
 * Holds the loadable scenes in a plain list, searched from the front by name or build index.
 */
#include "engine/scene_registry.h"

#include <algorithm>

namespace tide::engine {

void SceneRegistry::Register(std::string name, int buildIndex, Builder build) {
  // One call can remove two entries: registering "B" at 1 drops both an old "B" at 2 and an "A" at
  // 1. Negative indexes never clash.
  std::erase_if(entries_,
                [&](const Entry& e) { return e.name == name || (buildIndex >= 0 && e.buildIndex == buildIndex); });
  entries_.push_back(Entry{std::move(name), buildIndex, std::move(build)});
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::Find(int buildIndex) const {
  if (buildIndex < 0) return nullptr;
  for (const auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

}  // namespace tide::engine
