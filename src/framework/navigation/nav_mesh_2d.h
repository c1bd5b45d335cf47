#pragma once

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics/polygon_collider_2d.h"

namespace tide::framework {

// A 2D walkable area; holes cut out of it are other objects' polygon colliders. Every change of
// holes rebuilds the mesh.
class NavMesh2D : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "NavMesh2D";
  template <class V>
  void Fields(V&) {}

  const std::vector<engine::Handle<engine::PolygonCollider2D>>& holes() const { return holes_; }

  // Adds a hole unless it is one already, and rebuilds. Warns when the object has nothing that
  // saves its holes, since the change would be lost with the scene.
  void AddHole(engine::PolygonCollider2D& hole);
  // Removes every hole and rebuilds the mesh without them.
  void ClearHoles();

  int rebuilds() const { return rebuilds_; }

 private:
  void Rebuild() { ++rebuilds_; }

  std::vector<engine::Handle<engine::PolygonCollider2D>> holes_;
  int rebuilds_ = 0;
};

}  // namespace tide::framework
