/*
 * Looks the references asset up by its fixed resource name on each call.
 */
#include "framework/settings/references.h"

#include "engine/world.h"

namespace tide::framework {

std::shared_ptr<References> References::Find(engine::World& world) {
  return world.resources().Find<References>(kResourceName);
}

}  // namespace tide::framework
