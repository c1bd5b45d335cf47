/*
 * Adds the publisher's settings asset, the action steps and the store components to the type table
 * it is given. An item type is registered together with the base class that sets its family, a
 * component type by itself. The order of the calls does not show in the printed listing, which
 * sorts the types of a family by name.
 */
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
#include "engine/content/types.h"
#include "framework/actions/action_step.h"
#include "publisher/orvana_settings.h"

namespace tide {

// The publisher's settings asset (its back-ends and gamepad manager are made by the facade on its
// holder object, never by a scene), the action steps and the desktop stores' hooks.
void RegisterActionTypes(engine::Types& types) {
  types.AddItemType<engine::Asset, OrvanaSettings>();
  // The entry holds a name, a type and a reason. Name and type are both kTypeName, so the index
  // must hold an asset called exactly like its type.
  types.requiredAssets.push_back({std::string(OrvanaSettings::kTypeName), std::string(OrvanaSettings::kTypeName),
                                  "a run logs \"No OrvanaSettings!\""});
  types.AddItemType<framework::ActionStep, ActionScene>();
  types.AddItemType<framework::ActionStep, ActionSceneAdd>();
  types.AddItemType<framework::ActionStep, ActionAnalyticsSendEvent>();
  types.AddItemType<framework::ActionStep, ActionOrvanaEvent>();
  // Content picks the event by its place in Events, so 2 means "milestone"; reordering that array
  // would change what existing content triggers.
  types.AddItemType<framework::ActionStep, OrvanaEventAction>();
  types.AddItemType<framework::ActionStep, ActionParamSet>();
  types.AddItemType<framework::ActionStep, ActionInventoryCheck>();
  types.AddItemType<framework::ActionStep, ActionSystemLock>();
  types.AddItemType<framework::ActionStep, ActionTintMap>();
  types.AddItemType<framework::ActionStep, ActionUnlockAchievement>();
  // the store hooks
  types.AddComponentType<SteamManager>();
  // Like the other store hooks, this type visits nothing in Fields: content can place it but set
  // none of its members.
  types.AddComponentType<SteamScript>();
  types.AddComponentType<GalaxyManager>();
  types.AddComponentType<StatsAndAchievements>();
  types.AddComponentType<Link>();
}

}  // namespace tide
