#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"

namespace tide::engine {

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

  // A component of the class with index `typeIndex` (Component::TypeIndex) was added to an
  // object, or is being freed. Every class is counted, looked up by kind or not.
  void Counted(Component& component, int typeIndex) {
    if (cleared_ || typeIndex < 0) return;
    const auto i = static_cast<size_t>(typeIndex);
    if (i >= classes_.size()) classes_.resize(i + 1);
    if (classes_[i].count++ == 0 || !classes_[i].one) classes_[i].one = &component;
  }
  void Uncounted(const Component& component, int typeIndex) {
    if (cleared_ || typeIndex < 0 || static_cast<size_t>(typeIndex) >= classes_.size()) return;
    ClassCount& counted = classes_[static_cast<size_t>(typeIndex)];
    --counted.count;
    if (counted.one == &component) counted.one = nullptr;  // the next one added stands for them
  }
  // False when no component the world holds can be a T: a lookup of T then needs no walk
  // (one of a kind that is absent walked every object). For a class not yet known to be a T or
  // not, one of its components is asked, unless it is going (it may be part way through its
  // destruction); then the answer is yes.
  template <class T>
  bool MayHold() const {
    if (cleared_) return true;
    for (size_t i = 0; i < classes_.size(); ++i) {
      const ClassCount& counted = classes_[i];
      if (counted.count == 0) continue;
      const int known = Component::KnownKindOf<T>(static_cast<int>(i));
      if (known == 1) return true;
      if (known == 2) continue;
      if (!counted.one || counted.one->destroyPending() || counted.one->template As<T>()) return true;
    }
    return false;
  }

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

  struct ClassCount {
    std::uint32_t count = 0;
    Component* one = nullptr;  // one of them, when known
  };
  std::vector<ClassCount> classes_;
  std::vector<Component*> components_;
  std::vector<SceneObject*> labelled_;
  bool componentsInOrder_ = true;
  bool labelledInOrder_ = true;
  bool cleared_ = false;
  Scratch scratch_;
};

}  // namespace tide::engine
