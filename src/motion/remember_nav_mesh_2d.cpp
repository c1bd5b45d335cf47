/*
 * Saves the holes of a 2D navigation mesh as a list of constant IDs and rebuilds them by looking
 * those IDs up in the world. The mesh's own shape is not part of what is handled here. A hole can
 * therefore be restored only if its object carries a ConstantId and can be found again at load
 * time.
 */
#include "motion/remember_nav_mesh_2d.h"

#include <vector>

#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/navigation/nav_mesh_2d.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_records.h"

namespace tide {

using framework::RecordSerialiser;

void RememberNavMesh2D::SaveData(std::string& out) {
  framework::NavMesh2DData data;
  data.objectID = constantID;
  data.savePrevented = savePrevented;
  if (auto* mesh = sceneObject().Find<framework::NavMesh2D>()) {
    std::vector<int> ids;
    for (const auto& hole : mesh->holes()) {
      engine::PolygonCollider2D* collider = hole.get();
      // The handle may no longer lead to a collider; such a hole is left out without a warning.
      if (!collider) continue;
      engine::SceneObject& holeObject = collider->sceneObject();
      if (const auto* id = holeObject.Find<framework::ConstantId>()) {
        // Holes on objects with IDs 12, none and 30 give the list 12, 30 and one warning.
        ids.push_back(id->constantID);
      } else {
        framework::DebugLog::Warning(world(), "Cannot save " + sceneObject().name() + "'s holes because " +
                                                  holeObject.name() + " has no Constant ID!");
      }
    }
    data.linkedIDs = framework::WriteIdList(ids);
  }
  RecordSerialiser::Write(data, out);
}

void RememberNavMesh2D::LoadData(std::string_view stringData) {
  framework::NavMesh2DData data;
  if (!RecordSerialiser::Read(stringData, data)) return;
  std::vector<int> ids;
  if (!framework::ReadIdList(data.linkedIDs, ids)) {
    framework::DebugLog::Warning(world(),
                                 "Cannot restore the holes of " + sceneObject().name() +
                                     ": its saved record holds an ID list that is not whole numbers.",
                                 &sceneObject());
    return;
  }
  savePrevented = data.savePrevented;
  auto* mesh = sceneObject().Find<framework::NavMesh2D>();
  if (savePrevented || !mesh) return;
  // The record replaces the present holes instead of adding to them, so an empty list leaves the
  // mesh without holes. IDs that lead to no polygon collider are skipped.
  mesh->ClearHoles();
  for (int id : ids)
    if (auto* collider = framework::ConstantId::FindComponent<engine::PolygonCollider2D>(world(), id))
      mesh->AddHole(*collider);
}

}  // namespace tide
