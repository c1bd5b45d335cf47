#pragma once

#include <cstdint>
#include <vector>

namespace tide::engine {

class Component;
class SceneObject;
class World;

// What the engine keeps as objects come and go, so that the lookups a frame makes by kind or by
// label read a few entries instead of walking every scene: the components of the classes that
// are looked up by kind, and the objects that have been given a label. A class is looked up by
// kind when it (or a class it derives from) says so with `static constexpr bool kLookedUp = true;`.
//
// Each list is read in tree order: the open scenes in the order the world holds them, the
// kept-across-loads scene last, each depth first with an object before its children and its
// components in the order they were added. New entries and moved objects put a list out of that
// order; it is put back the next time it is read, and objects made or freed elsewhere leave it
// as it is.
class LookupIndex {
 public:
  void Add(Component& component);
  void Remove(Component& component);
  void AddLabelled(SceneObject& object);
  void RemoveLabelled(SceneObject& object);
  // An object went under another parent or into another scene.
  void Moved();
  // The world is going: nothing is kept or read any more.
  void Clear();

  const std::vector<Component*>& Components(const World& world);
  const std::vector<SceneObject*>& Labelled(const World& world);

 private:
  template <class Item, class ObjectOf, class Tail>
  void PutInTreeOrder(const World& world, std::vector<Item*>& items, ObjectOf objectOf, Tail tail);

  struct Entry {
    std::uint32_t begin, end;  // its key in the scratch keys
    void* item;
  };
  struct Scratch {
    std::vector<const SceneObject*> roots;
    std::vector<std::uint32_t> rootPlace;
    std::vector<std::uint32_t> keys;
    std::vector<Entry> entries;
  };

  std::vector<Component*> components_;
  std::vector<SceneObject*> labelled_;
  bool componentsInOrder_ = true;
  bool labelledInOrder_ = true;
  bool cleared_ = false;
  Scratch scratch_;
};

}  // namespace tide::engine
