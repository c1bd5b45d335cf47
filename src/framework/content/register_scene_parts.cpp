/*
 * Adds to the type table the components that scene objects carry, each by its class alone.
 */
#include "framework/content/framework_types.h"

#include "engine/content/types.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/hotspot.h"
#include "framework/conversations/conversation.h"
#include "framework/inventory/container.h"
#include "framework/navigation/nav_mesh_2d.h"
#include "framework/scenes/constant_id.h"
#include "framework/scenes/marker.h"
#include "framework/sprites/sprite_fader.h"
#include "framework/tint/follow_tint_map.h"
#include "framework/tint/tint_map.h"

namespace tide::framework {

// Scene objects' parts: lists and hotspots, markers and constant IDs, conversations, navigation, containers, tints and faders.
void RegisterScenePartTypes(engine::Types& types) {
  types.AddComponentType<ActionList>();
  types.AddComponentType<Hotspot>();
  types.AddComponentType<Marker>();
  // The objectNumber function set in RegisterServiceTypes casts a component to this class to read
  // its constantID, and gives 0 for a component that is not one.
  types.AddComponentType<ConstantId>();
  // Its options are DialogueOption items, a family declared in RegisterServiceTypes.
  types.AddComponentType<Conversation>();
  types.AddComponentType<NavMesh2D>();
  types.AddComponentType<Container>();
  types.AddComponentType<TintMap>();
  types.AddComponentType<FollowTintMap>();
  types.AddComponentType<SpriteFader>();
}

}  // namespace tide::framework
