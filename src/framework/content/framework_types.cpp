#include "framework/content/framework_types.h"

namespace tide::framework {

// The types one source a part (framework/content/register_*.cpp), so that a change to one class
// recompiles its part alone; this source includes none of them.
void RegisterFrameworkTypes(engine::Types& types) {
  RegisterServiceTypes(types);
  RegisterScenePartTypes(types);
  RegisterCameraStepAndAssetTypes(types);
}

}  // namespace tide::framework
