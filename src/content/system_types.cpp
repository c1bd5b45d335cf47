#include "content/system_types.h"

#include "framework/content/framework_types.h"

namespace tide::engine {
// engine/content/types.h declares it too; that header is what this source stays clear of.
void RegisterEngineTypes(Types& types);
}  // namespace tide::engine

namespace tide {

// One line per type, beside the others of its part (content/register_*.cpp, one source a part,
// so that a change to one class recompiles its part alone); the class itself says its
// kTypeName and Fields. This source includes none of them.
void RegisterSystemTypes(engine::Types& types) {
  RegisterActionTypes(types);
  RegisterSceneAndMotionTypes(types);
  RegisterPresentationAndInterfaceTypes(types);
}

// Runs the three registrations on the same table, lowest floor first. The system's items are
// registered under engine::Asset, framework::ActionStep and framework::DialogueOption, which
// belong to the floors below it. A type added inside one of the three functions reaches callers of
// this one without a change here.
void RegisterAllTypes(engine::Types& types) {
  engine::RegisterEngineTypes(types);
  framework::RegisterFrameworkTypes(types);
  RegisterSystemTypes(types);
}

}  // namespace tide
