/*
 * Adds the sub-scene, object motion and save-data types to the type table it is given, nearly all
 * as components.
 */
#include "content/system_types.h"

#include "engine/content/types.h"
#include "motion/drag_track.h"
#include "motion/draggable.h"
#include "motion/moveable.h"
#include "motion/pick_up.h"
#include "motion/remember_container.h"
#include "motion/remember_moveable.h"
#include "motion/remember_nav_mesh_2d.h"
#include "motion/remember_visibility.h"
#include "scenes/manager_package.h"
#include "scenes/multi_scene_checker.h"
#include "scenes/sub_scene.h"

namespace tide {

// Sub-scenes and the manager package; moving objects and the save-data components.
void RegisterSceneAndMotionTypes(engine::Types& types) {
  types.AddComponentType<MultiSceneChecker>();
  types.AddComponentType<SubScene>();
  // An asset stands in the game's index under a name rather than on a scene object. Unlike
  // OrvanaSettings, this one gets no requiredAssets entry here.
  types.AddItemType<engine::Asset, ManagerPackage>();

  types.AddComponentType<Moveable>();
  types.AddComponentType<Draggable>();
  types.AddComponentType<DragTrack>();
  types.AddComponentType<PickUp>();
  types.AddComponentType<RememberContainer>();
  types.AddComponentType<RememberMoveable>();
  types.AddComponentType<RememberNavMesh2D>();
  types.AddComponentType<RememberVisibility>();
}

}  // namespace tide
