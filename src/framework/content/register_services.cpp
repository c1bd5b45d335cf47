#include "framework/content/framework_types.h"

#include "engine/content/types.h"
#include "framework/actions/action_step.h"
#include "framework/conversations/dialogue_option.h"
#include "framework/actions/action_list_manager.h"
#include "framework/actions/action_list_runner.h"
#include "framework/characters/dialogue.h"
#include "framework/characters/player_movement.h"
#include "framework/input/player_input.h"
#include "framework/scenes/constant_id.h"
#include "framework/scenes/navigation.h"
#include "framework/scenes/scene_settings.h"
#include "framework/services/quick_time_events.h"
#include "framework/services/service_locator.h"
#include "framework/variables/local_variables.h"

namespace tide::framework {

// The families, the object number, and the per-scene services, which the game-engine object
// carries.
void RegisterServiceTypes(engine::Types& types) {
  types.AddItemFamily<ActionStep>("step");
  types.AddItemFamily<DialogueOption>("dialogue option");

  // A save-data component is a constant ID too, so this finds theirs as well. (A cast, since
  // content is checked in components outside any scene.)
  types.objectNumber = [](engine::Component& component) {
    auto* id = dynamic_cast<ConstantId*>(&component);
    return id ? id->constantID : 0;
  };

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
}

}  // namespace tide::framework
