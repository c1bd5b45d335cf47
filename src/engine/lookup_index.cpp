#include "engine/lookup_index.h"

#include <algorithm>
#include <cstdint>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace tide::engine {

namespace {

const SceneObject& RootOf(const SceneObject& object) {
  const SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  return *root;
}

std::uint32_t SceneRank(const World& world, const Scene* scene) {
  const auto& scenes = world.scenes();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get() == scene) return static_cast<std::uint32_t>(i);
  if (scene == &world.persistentScene()) return static_cast<std::uint32_t>(scenes.size());
  return UINT32_MAX;  // closing: no lookup finds it
}

}  // namespace

// Puts `items` in tree order. A key is the object's scene, its root's place among the roots,
// then its place among its parent's children (from 1) at each level down, then what `tail`
// adds (a component's 0 and its place among its object's components, which come before the
// object's children). Only the roots of the items are searched for, in one pass over each
// scene's roots, so a scene of many roots costs one read of its root list. The scratch lists
// are kept, so a later ordering allocates nothing.
template <class Item, class ObjectOf, class Tail>
void LookupIndex::PutInTreeOrder(const World& world, std::vector<Item*>& items, ObjectOf objectOf, Tail tail) {
  if (items.size() < 2) return;
  auto& roots = scratch_.roots;
  roots.clear();
  for (Item* item : items) roots.push_back(&RootOf(objectOf(*item)));
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  auto& rootPlace = scratch_.rootPlace;
  rootPlace.assign(roots.size(), UINT32_MAX);
  size_t left = roots.size();
  auto search = [&](const Scene& scene) {
    const auto& sceneRoots = scene.roots();
    for (size_t i = 0; i < sceneRoots.size() && left > 0; ++i) {
      const auto it = std::lower_bound(roots.begin(), roots.end(), sceneRoots[i].get());
      if (it == roots.end() || *it != sceneRoots[i].get()) continue;
      rootPlace[static_cast<size_t>(it - roots.begin())] = static_cast<std::uint32_t>(i);
      --left;
    }
  };
  for (const auto& scene : world.scenes()) search(*scene);
  search(world.persistentScene());

  auto& keys = scratch_.keys;
  auto& entries = scratch_.entries;
  keys.clear();
  entries.clear();
  for (Item* item : items) {
    const SceneObject& object = objectOf(*item);
    const size_t begin = keys.size();
    for (const SceneObject* o = &object; o->parent(); o = o->parent()) {
      const auto& siblings = o->parent()->children();
      const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == o; });
      keys.push_back(static_cast<std::uint32_t>(it - siblings.begin()) + 1);
    }
    const SceneObject& root = RootOf(object);
    const auto place = std::lower_bound(roots.begin(), roots.end(), &root) - roots.begin();
    keys.push_back(rootPlace[static_cast<size_t>(place)]);
    keys.push_back(SceneRank(world, root.scene()));
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end());
    tail(*item, keys);
    entries.push_back(Entry{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(keys.size()), item});
  }
  const auto before = [&keys](const Entry& a, const Entry& b) {
    return std::lexicographical_compare(keys.begin() + a.begin, keys.begin() + a.end, keys.begin() + b.begin,
                                        keys.begin() + b.end);
  };
  if (std::is_sorted(entries.begin(), entries.end(), before)) return;
  std::sort(entries.begin(), entries.end(), before);  // no two keys are equal
  for (size_t n = 0; n < entries.size(); ++n) items[n] = static_cast<Item*>(entries[n].item);
}

void LookupIndex::Add(Component& component) {
  if (cleared_) return;
  components_.push_back(&component);
  componentsInOrder_ = components_.size() < 2;
}

void LookupIndex::Remove(Component& component) {
  if (cleared_) return;
  // Taking one out leaves the others in order.
  if (auto it = std::find(components_.begin(), components_.end(), &component); it != components_.end())
    components_.erase(it);
}

void LookupIndex::AddLabelled(SceneObject& object) {
  if (cleared_) return;
  labelled_.push_back(&object);
  labelledInOrder_ = labelled_.size() < 2;
}

void LookupIndex::RemoveLabelled(SceneObject& object) {
  if (cleared_) return;
  if (auto it = std::find(labelled_.begin(), labelled_.end(), &object); it != labelled_.end()) labelled_.erase(it);
}

void LookupIndex::Moved() {
  componentsInOrder_ = components_.size() < 2;
  labelledInOrder_ = labelled_.size() < 2;
}

void LookupIndex::Clear() {
  cleared_ = true;
  components_.clear();
  labelled_.clear();
}

const std::vector<Component*>& LookupIndex::Components(const World& world) {
  if (!componentsInOrder_) {
    PutInTreeOrder(
        world, components_, [](const Component& c) -> const SceneObject& { return c.sceneObject(); },
        [](const Component& c, std::vector<std::uint32_t>& key) {
          const auto& list = c.sceneObject().components();
          std::uint32_t place = 0;
          for (const auto& other : list) {
            if (other.get() == &c) break;
            ++place;
          }
          key.push_back(0);
          key.push_back(place);
        });
    componentsInOrder_ = true;
  }
  return components_;
}

const std::vector<SceneObject*>& LookupIndex::Labelled(const World& world) {
  if (!labelledInOrder_) {
    PutInTreeOrder(
        world, labelled_, [](const SceneObject& o) -> const SceneObject& { return o; },
        [](const SceneObject&, std::vector<std::uint32_t>&) {});
    labelledInOrder_ = true;
  }
  return labelled_;
}

}  // namespace tide::engine
