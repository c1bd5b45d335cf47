#include "framework/content/framework_types.h"

#include "engine/content/types.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/action_list_manager.h"
#include "framework/actions/action_list_runner.h"
#include "framework/actions/hotspot.h"
#include "framework/actions/speech_step.h"
#include "framework/actions/transform_step.h"
#include "framework/actions/inventory_step.h"
#include "framework/actions/visibility_step.h"
#include "framework/camera/background_camera.h"
#include "framework/camera/game_camera.h"
#include "framework/camera/game_camera_25d.h"
#include "framework/camera/main_camera.h"
#include "framework/characters/character.h"
#include "framework/characters/dialogue.h"
#include "framework/characters/player.h"
#include "framework/characters/player_movement.h"
#include "framework/conversations/conversation.h"
#include "framework/conversations/dialogue_option.h"
#include "framework/input/player_input.h"
#include "framework/inventory/container.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/menus/menu_slot_click_handler.h"
#include "framework/navigation/nav_mesh_2d.h"
#include "framework/options/sound.h"
#include "framework/scenes/constant_id.h"
#include "framework/scenes/marker.h"
#include "framework/scenes/navigation.h"
#include "framework/scenes/scene_settings.h"
#include "framework/services/quick_time_events.h"
#include "framework/services/service_locator.h"
#include "framework/settings/manager_asset.h"
#include "framework/settings/settings.h"
#include "framework/sprites/sprite_fader.h"
#include "framework/tint/follow_tint_map.h"
#include "framework/tint/tint_map.h"
#include "framework/variables/local_variables.h"

namespace tide::framework {

void RegisterFrameworkTypes(engine::Types& types) {
  types.AddItemFamily<ActionStep>("step");
  types.AddItemFamily<DialogueOption>("dialogue option");

  // A save-data component is a constant ID too, so this finds theirs as well. (A cast, since
  // content is checked in components outside any scene.)
  types.objectNumber = [](engine::Component& component) {
    auto* id = dynamic_cast<ConstantId*>(&component);
    return id ? id->constantID : 0;
  };

  // Per-scene services, which the game-engine object carries.
  types.AddComponentType<ServiceLocator>();
  types.AddComponentType<SceneSettings>();
  types.AddComponentType<LocalVariables>();
  types.AddComponentType<PlayerInput>();
  types.AddComponentType<QuickTimeEvents>();
  types.AddComponentType<Dialogue>();
  types.AddComponentType<Navigation>();
  types.AddComponentType<ActionListManager>();
  types.AddComponentType<PlayerMovement>();
  types.AddComponentType<ActionListRunner>();

  // Scene objects' parts.
  types.AddComponentType<ActionList>();
  types.AddComponentType<Hotspot>();
  types.AddComponentType<Marker>();
  types.AddComponentType<ConstantId>();
  types.AddComponentType<Conversation>();
  types.AddComponentType<NavMesh2D>();
  types.AddComponentType<Container>();
  types.AddComponentType<TintMap>();
  types.AddComponentType<FollowTintMap>();
  types.AddComponentType<SpriteFader>();
  types.AddComponentType<MainCamera>();
  types.AddComponentType<GameCamera>();
  types.AddComponentType<GameCamera25D>();
  types.AddComponentType<BackgroundCamera>();
  types.AddComponentType<Character>();
  types.AddComponentType<Player>();
  types.AddComponentType<Sound>();
  types.AddComponentType<MenuSlotClickHandler>();

  // Steps of action lists.
  types.AddItemType<ActionStep, TransformStep>();
  types.AddItemType<ActionStep, VisibilityStep>();
  types.AddItemType<ActionStep, InventoryStep>();
  types.AddItemType<ActionStep, SpeechStep>();

  // Assets.
  types.AddItemType<engine::Asset, ActionListAsset>();
  types.AddItemType<engine::Asset, ManagerAsset>();
  types.AddItemType<engine::Asset, Settings>();
  types.AddItemType<engine::Asset, InventoryManager>();
}

}  // namespace tide::framework
