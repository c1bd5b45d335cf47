#include "content/system_types.h"

#include "actions/action_analytics_send_event.h"
#include "actions/action_inventory_check.h"
#include "actions/action_orvana_event.h"
#include "actions/action_param_set.h"
#include "actions/action_scene.h"
#include "actions/action_scene_add.h"
#include "actions/action_system_lock.h"
#include "actions/action_tint_map.h"
#include "actions/action_unlock_achievement.h"
#include "actions/orvana_event_action.h"
#include "actions/store/galaxy_manager.h"
#include "actions/store/link.h"
#include "actions/store/stats_and_achievements.h"
#include "actions/store/steam_manager.h"
#include "actions/store/steam_script.h"
#include "engine/audio.h"
#include "engine/content/types.h"
#include "engine/interface/interface_text.h"
#include "engine/interface/rich_text_label.h"
#include "engine/render/texture.h"
#include "engine/template.h"
#include "framework/actions/action_list_asset.h"
#include "framework/content/framework_types.h"
#include "framework/conversations/conversation.h"
#include "framework/conversations/dialogue_option.h"
#include "framework/settings/manager_asset.h"
#include "framework/variables/local_variables.h"
#include "motion/drag_track.h"
#include "motion/draggable.h"
#include "motion/moveable.h"
#include "motion/pick_up.h"
#include "motion/remember_container.h"
#include "motion/remember_moveable.h"
#include "motion/remember_nav_mesh_2d.h"
#include "motion/remember_visibility.h"
#include "presentation/align_to_camera.h"
#include "presentation/auto_lip_sync.h"
#include "presentation/background_image.h"
#include "presentation/game_camera_2d_drag.h"
#include "presentation/limit_visibility.h"
#include "presentation/shake_step.h"
#include "publisher/orvana_settings.h"
#include "scenes/manager_package.h"
#include "scenes/multi_scene_checker.h"
#include "scenes/sub_scene.h"
#include "ui/button_dialog.h"
#include "ui/close_inventory_on_item_hover.h"
#include "ui/examine_button.h"
#include "ui/hotspot_highlight_manager.h"
#include "ui/lifetime_tracker.h"
#include "ui/menu_link.h"
#include "ui/orvana_icon_controller.h"
#include "ui/rich_text_mirror.h"

namespace tide {

// One line per type, beside the others of its floor; the class itself says its kTypeName and
// Fields.
void RegisterSystemTypes(engine::Types& types) {
  // publisher: the back-ends and the gamepad manager are made by the facade on its holder
  // object, never by a scene; its settings asset is content.
  types.AddItemType<engine::Asset, OrvanaSettings>();

  // actions
  types.AddItemType<framework::ActionStep, ActionScene>();
  types.AddItemType<framework::ActionStep, ActionSceneAdd>();
  types.AddItemType<framework::ActionStep, ActionAnalyticsSendEvent>();
  types.AddItemType<framework::ActionStep, ActionOrvanaEvent>();
  types.AddItemType<framework::ActionStep, OrvanaEventAction>();
  types.AddItemType<framework::ActionStep, ActionParamSet>();
  types.AddItemType<framework::ActionStep, ActionInventoryCheck>();
  types.AddItemType<framework::ActionStep, ActionSystemLock>();
  types.AddItemType<framework::ActionStep, ActionTintMap>();
  types.AddItemType<framework::ActionStep, ActionUnlockAchievement>();
  // the store hooks
  types.AddComponentType<SteamManager>();
  types.AddComponentType<SteamScript>();
  types.AddComponentType<GalaxyManager>();
  types.AddComponentType<StatsAndAchievements>();
  types.AddComponentType<Link>();

  // scenes
  types.AddComponentType<MultiSceneChecker>();
  types.AddComponentType<SubScene>();
  types.AddItemType<engine::Asset, ManagerPackage>();

  // motion
  types.AddComponentType<Moveable>();
  types.AddComponentType<Draggable>();
  types.AddComponentType<DragTrack>();
  types.AddComponentType<PickUp>();
  types.AddComponentType<RememberContainer>();
  types.AddComponentType<RememberMoveable>();
  types.AddComponentType<RememberNavMesh2D>();
  types.AddComponentType<RememberVisibility>();

  // presentation
  types.AddComponentType<BackgroundImage>();
  types.AddComponentType<GameCamera2DDrag>();
  types.AddComponentType<AlignToCamera>();
  types.AddComponentType<AutoLipSync>();
  types.AddComponentType<LimitVisibility>();
  types.AddItemType<framework::ActionStep, ShakeStep>();

  // ui
  types.AddComponentType<MenuLink>();
  types.AddItemType<framework::DialogueOption, ButtonDialog>();
  types.AddComponentType<ExamineButton>();
  types.AddComponentType<CloseInventoryOnItemHover>();
  types.AddComponentType<HotspotHighlightManager>();
  types.AddComponentType<RichTextMirror>();
  types.AddComponentType<OrvanaIconController>();
  types.AddComponentType<LifetimeTracker>();
}

void RegisterAllTypes(engine::Types& types) {
  engine::RegisterEngineTypes(types);
  framework::RegisterFrameworkTypes(types);
  RegisterSystemTypes(types);
}

}  // namespace tide
