/*
 * Adds the camera, scene presentation and interface types to the type table it is given. Most are
 * components that sit on scene objects; the shake step and the button dialogue option join
 * families of their own through the base class named in their registration. Headers of these
 * classes are included only for this purpose.
 */
#include "content/system_types.h"

#include "engine/content/types.h"
#include "framework/actions/action_step.h"
#include "framework/conversations/dialogue_option.h"
#include "presentation/align_to_camera.h"
#include "presentation/auto_lip_sync.h"
#include "presentation/background_image.h"
#include "presentation/game_camera_2d_drag.h"
#include "presentation/limit_visibility.h"
#include "presentation/shake_step.h"
#include "ui/button_dialog.h"
#include "ui/close_inventory_on_item_hover.h"
#include "ui/examine_button.h"
#include "ui/hotspot_highlight_manager.h"
#include "ui/lifetime_tracker.h"
#include "ui/menu_link.h"
#include "ui/orvana_icon_controller.h"
#include "ui/rich_text_mirror.h"

namespace tide {

// Cameras and scene presentation (with the background shake step); interface widgets and the
// dialogue option.
void RegisterPresentationAndInterfaceTypes(engine::Types& types) {
  types.AddComponentType<BackgroundImage>();
  types.AddComponentType<GameCamera2DDrag>();
  types.AddComponentType<AlignToCamera>();
  types.AddComponentType<AutoLipSync>();
  types.AddComponentType<LimitVisibility>();
  // The ActionStep base puts this among the action steps of register_actions.cpp in the table, not
  // among the components around it.
  types.AddItemType<framework::ActionStep, ShakeStep>();

  types.AddComponentType<MenuLink>();
  types.AddItemType<framework::DialogueOption, ButtonDialog>();
  types.AddComponentType<ExamineButton>();
  types.AddComponentType<CloseInventoryOnItemHover>();
  types.AddComponentType<HotspotHighlightManager>();
  types.AddComponentType<RichTextMirror>();
  types.AddComponentType<OrvanaIconController>();
  types.AddComponentType<LifetimeTracker>();
}

}  // namespace tide
