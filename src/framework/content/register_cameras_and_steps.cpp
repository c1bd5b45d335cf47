/*
 * Adds the concrete classes that content can name to the type table it is given. Components are
 * added by their class alone, while steps and assets are added as a pair, base class first, so
 * that a reader asking for the base can get the right concrete class. The ActionStep family these
 * steps belong to is declared in RegisterServiceTypes.
 */
#include "framework/content/framework_types.h"

#include "engine/content/types.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/action_step.h"
#include "framework/actions/camera_step.h"
#include "framework/actions/inventory_step.h"
#include "framework/actions/speech_step.h"
#include "framework/actions/transform_step.h"
#include "framework/actions/inventory_step.h"
#include "framework/actions/visibility_step.h"
#include "framework/camera/background_camera.h"
#include "framework/camera/game_camera.h"
#include "framework/camera/game_camera_25d.h"
#include "framework/camera/main_camera.h"
#include "framework/characters/character.h"
#include "framework/characters/player.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/menus/menu_area.h"
#include "framework/menus/menu_slot_click_handler.h"
#include "framework/menus/menu_state_step.h"
#include "framework/options/sound.h"
#include "framework/settings/manager_asset.h"
#include "framework/settings/settings.h"

namespace tide::framework {

// Cameras, characters, sound and the menus' slot handler; steps of action lists, and assets.
void RegisterCameraStepAndAssetTypes(engine::Types& types) {
  types.AddComponentType<MainCamera>();
  types.AddComponentType<GameCamera>();
  types.AddComponentType<GameCamera25D>();
  types.AddComponentType<BackgroundCamera>();
  types.AddComponentType<Character>();
  types.AddComponentType<Player>();
  types.AddComponentType<Sound>();
  types.AddComponentType<MenuSlotClickHandler>();
  types.AddComponentType<MenuArea>();

  // A new kind of step needs its own line here as well as its header above, since the base class
  // alone does not tell the table which classes derive from it.
  types.AddItemType<ActionStep, TransformStep>();
  types.AddItemType<ActionStep, VisibilityStep>();
  types.AddItemType<ActionStep, InventoryStep>();
  types.AddItemType<ActionStep, CameraStep>();
  types.AddItemType<ActionStep, SpeechStep>();
  types.AddItemType<ActionStep, MenuStateStep>();
  // Assets share engine::Asset as their base, the type under which GameContent::RegisterScene
  // looks them up in a world's resources.
  types.AddItemType<engine::Asset, ActionListAsset>();
  types.AddItemType<engine::Asset, ManagerAsset>();
  types.AddItemType<engine::Asset, Settings>();
  types.AddItemType<engine::Asset, InventoryManager>();
}

}  // namespace tide::framework
