/*
 * Makes placed copies of templates and destroys objects after a delay, counted down by a component
 * added to the object.
 */
#include "engine/template.h"

#include "engine/time.h"
#include "engine/world.h"

namespace tide::engine {

SceneObject& MakeCopy(World& world, const Template& from, const Vector3& position, const Quaternion& rotation) {
  SceneObject& copy = world.CreateObject(from.objectName.empty() ? from.name() : from.objectName);
  copy.transform().localPosition = position;
  copy.transform().localRotation = rotation;
  // Runs last, so the builder sees the copy already placed and may change that.
  if (from.build) from.build(copy);
  return copy;
}

void DestructionTimer::OnFrame() {
  // With 0.05 left and frames of 0.02, the third call goes below zero and destroys the object.
  secondsLeft -= world().time().frameTime();
  if (secondsLeft <= 0) world().Destroy(sceneObject());
}

void DestroyAfter(SceneObject& object, float seconds) {
  if (seconds <= 0) {
    object.world().Destroy(object);
    return;
  }
  object.Add<DestructionTimer>().secondsLeft = seconds;
}

}  // namespace tide::engine
