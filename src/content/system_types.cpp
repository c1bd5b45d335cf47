#include "content/system_types.h"

#include "actions/action_scene.h"
#include "engine/content/types.h"
// Every step lists its outcome, which may name a list or an asset: their classes must be
// complete where a step is registered.
#include "framework/actions/action_list_asset.h"
#include "framework/content/framework_types.h"
#include "motion/moveable.h"
#include "presentation/background_image.h"
#include "scenes/multi_scene_checker.h"

namespace tide {

// One line per type, beside the others of its floor; the class itself says its kTypeName and
// Fields.
void RegisterSystemTypes(engine::Types& types) {
  // actions
  types.AddItemType<framework::ActionStep, ActionScene>();

  // scenes
  types.AddComponentType<MultiSceneChecker>();

  // motion
  types.AddComponentType<Moveable>();

  // presentation
  types.AddComponentType<BackgroundImage>();
}

void RegisterAllTypes(engine::Types& types) {
  engine::RegisterEngineTypes(types);
  framework::RegisterFrameworkTypes(types);
  RegisterSystemTypes(types);
}

}  // namespace tide
