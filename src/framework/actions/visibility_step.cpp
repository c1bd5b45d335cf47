/*
 * Shows or hides one object in a single run, by one of two routes. An object with a VisibilityLock
 * has only its lock set; otherwise its own renderer is switched and, on request, those below it.
 * AssignValues settles which object is meant before Run, and a missing one ends the step with a
 * warning.
 */
#include "framework/actions/visibility_step.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/scenes/visibility_lock.h"

namespace tide::framework {

VisibilityStep::VisibilityStep() {
  isDisplayed = true;
  category = ActionCategory::Object;
  title = "Visibility";
  description = "Hides or shows an object, or locks its visibility limiter off or on.";
}

void VisibilityStep::AssignValues(ParameterList& parameters) {
  obToAffect = AssignSceneObject(world(), parameters, parameterID, constantID, obToAffect);
}

float VisibilityStep::Run() {
  engine::SceneObject* object = obToAffect.get();
  if (!object) {
    // Nothing to show or hide; say so rather than leave the author guessing.
    DebugLog::Warning(world(), constantID != 0 ? fmt::format("Cannot change visibility: no object has constant ID {}",
                                                             constantID)
                                               : std::string("Cannot change visibility: no object is given"));
    return 0;
  }
  // Any stored number other than 0 counts as hidden.
  const bool visible = visState == VisState::Visible;
  DebugLog::Info(world(), object->name() + (visible ? " is shown" : " is hidden"), object);
  if (VisibilityLock* lock = object->Find<VisibilityLock>()) {
    // The lock takes the opposite flag, so showing passes false. Returning here means
    // affectChildren has no effect on a locked object.
    lock->LockedOff(!visible);
    return 0;
  }
  if (auto* renderer = object->Find<engine::Renderer>()) renderer->enabled(visible);
  // The object's own renderer has been switched by now, whatever affectChildren says.
  if (affectChildren) {
    std::vector<engine::Renderer*> renderers;
    object->FindAllBelow<engine::Renderer>(renderers, true);
    for (engine::Renderer* r : renderers) r->enabled(visible);
  }
  return 0;
}

void VisibilityStep::CheckContent(engine::ContentCheck& check) const {
  check.Parameter("parameterID", parameterID);
}

}  // namespace tide::framework
