#pragma once

#include <vector>

#include "engine/scene.h"
#include "engine/scene_object.h"

namespace tide::engine {

// What a tree walk does after visiting an object.
enum class WalkStep { Continue, SkipChildren, Stop };

// Visits `object` and its descendants depth first, parents before children. Objects whose
// destruction is pending are skipped with their subtrees. The visitor returns a WalkStep (or
// nothing, to go on). Returns false when the visitor stopped the walk.
template <class Visitor>
bool WalkTree(SceneObject& object, Visitor&& visit) {
  if (object.destroyPending()) return true;
  WalkStep step = WalkStep::Continue;
  if constexpr (std::is_void_v<decltype(visit(object))>)
    visit(object);
  else
    step = visit(object);
  if (step == WalkStep::Stop) return false;
  if (step == WalkStep::SkipChildren) return true;
  // By index: a visitor may add children, which may move the list.
  for (size_t i = 0; i < object.children().size(); ++i)
    if (!WalkTree(*object.children()[i], visit)) return false;
  return true;
}

// Every root of the scene in order, each as WalkTree walks it.
template <class Visitor>
bool WalkTree(const Scene& scene, Visitor&& visit) {
  for (size_t i = 0; i < scene.roots().size(); ++i)
    if (!WalkTree(*scene.roots()[i], visit)) return false;
  return true;
}

}  // namespace tide::engine
