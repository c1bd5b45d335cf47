#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object_pool.h"

namespace tide::engine {

class Scene;
class SceneObject;
class World;

// An object's path names it from its scene's roots down, the names joined by '/'
// ("Quay/Crate"). Content refers to objects by their paths, the timeline presses and inspects
// them so, and the developer overlay shows them. Following a path takes, at each step, the first
// object of that name (among those whose destruction is not pending): an object whose path an
// earlier one shares cannot be reached by it, and needs another way to be named.
inline constexpr char kPathSeparator = '/';

// The path of any node of a tree with a name and a parent: `name(node)` gives its name and
// `parent(node)` its parent, or nullptr at a root.
template <class Node, class Name, class Parent>
std::string PathOf(const Node& node, Name&& name, Parent&& parent) {
  std::string path(name(node));
  for (const Node* up = parent(node); up; up = parent(*up)) path = std::string(name(*up)) + kPathSeparator + path;
  return path;
}

std::string ObjectPath(const SceneObject& object);

// Follows a path through any tree: `child(node, name)` gives the first child of that name, or
// the first root of that name when `node` is nullptr, or nullptr when there is none.
template <class Node, class Child>
Node* FollowPath(std::string_view path, Child&& child) {
  Node* node = nullptr;
  size_t start = 0;
  while (true) {
    const size_t end = path.find(kPathSeparator, start);
    const std::string_view name = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    node = child(node, name);
    if (!node || end == std::string_view::npos) return node;
    start = end + 1;
  }
}

// The object at `path` among `roots`, or nullptr.
SceneObject* FindByPath(const std::vector<Pooled<SceneObject>>& roots, std::string_view path);
SceneObject* FindByPath(const Scene& scene, std::string_view path);
// In the open scenes, the active one first, then the others in the order they opened, then
// among the objects kept across scene loads; nullptr when none has it (or `path` is empty).
SceneObject* FindInOpenScenes(const World& world, std::string_view path);

}  // namespace tide::engine
