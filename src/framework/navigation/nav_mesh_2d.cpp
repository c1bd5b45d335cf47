/*
 * Edits the list of hole colliders and calls Rebuild afterwards.
 */
#include "framework/navigation/nav_mesh_2d.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "framework/debug_log.h"
#include "framework/save/save_data_component.h"

namespace tide::framework {

void NavMesh2D::AddHole(engine::PolygonCollider2D& hole) {
  // The warning does not stop the change, and it comes before the duplicate test, so adding a
  // known hole can warn too.
  if (!sceneObject().Find<NavMeshHoleKeeper>())
    DebugLog::Warning(world(),
                      "The holes of " + sceneObject().name() +
                          " are saved only by a RememberNavMesh2D component on it; this change will not be saved.",
                      &sceneObject());
  // Holes are compared by address; a known one returns before Rebuild.
  if (std::any_of(holes_.begin(), holes_.end(), [&](const auto& h) { return h.get() == &hole; })) return;
  holes_.emplace_back(hole);
  Rebuild();
}

void NavMesh2D::ClearHoles() {
  holes_.clear();
  Rebuild();
}

}  // namespace tide::framework
