/*
 * Switches a tint-map follower to another map, or sets or fades its intensity. AssignValues finds
 * the follower, through the player's sprite child or the step's own fields, and Run acts on it,
 * doing nothing if there is none. When the step waits for a fade Run is called again, and
 * isRunning makes that call end the step instead of restarting the fade.
 */
#include "actions/action_tint_map.h"

#include "engine/world.h"
#include "framework/actions/field_range.h"
#include "framework/characters/player.h"
#include "framework/debug_log.h"
#include "framework/services/service_locator.h"

namespace tide {

ActionTintMap::ActionTintMap() {
  isDisplayed = true;
  category = framework::ActionCategory::Object;
  title = "Change Tint map";
  description = "Changes which tint map a FollowTintMap component uses, and the intensity of the effect.";
}

void ActionTintMap::AssignValues(framework::ParameterList& parameters) {
  engine::World& w = world();
  if (!isPlayer) {
    tintFollower = framework::AssignComponent<framework::FollowTintMap>(w, parameters, tintFollowerParameterID,
                                                                        tintFollowerConstID, tintFollower);
  } else {
    // The locator, the player or the sprite child may be missing; a gap at any point leaves this
    // null and leads to the warning.
    framework::FollowTintMap* found = nullptr;
    if (auto* locator = framework::ServiceLocator::Find(w))
      if (framework::Player* player = locator->player())
        if (engine::SceneObject* sprite = player->spriteChild.get()) found = sprite->Find<framework::FollowTintMap>();
    if (found) {
      tintFollower = engine::Handle<framework::FollowTintMap>(found);
    } else {
      framework::DebugLog::Warning(w,
                                   "No FollowTintMap component was found on the Player - place one on the Player's "
                                   "sprite child.");
    }
  }

  // The new map is resolved only where Run will read it, so not for an intensity change or a
  // return to the default.
  if (tintMapMethod == TintMapMethod::ChangeTintMap && !followDefault)
    newTintMap = framework::AssignComponent<framework::TintMap>(w, parameters, newTintMapParameterID, newTintMapConstID,
                                                                newTintMap);
  if (timeToChange < 0) timeToChange = 0;
}

float ActionTintMap::Run() {
  framework::FollowTintMap* follower = tintFollower.get();
  if (!follower) return 0;
  // Back after waiting for a fade: the fade is done.
  if (isRunning) {
    isRunning = false;
    return 0;
  }
  isRunning = true;

  switch (tintMapMethod) {
    case TintMapMethod::ChangeTintMap:
      // followDefault wins over a map that is also set. ResetTintMap comes last in both branches,
      // after the follower's fields have their new values.
      if (followDefault) {
        follower->useDefaultTintMap = true;
        follower->ResetTintMap();
      } else if (newTintMap) {
        follower->useDefaultTintMap = false;
        follower->tintMap = newTintMap;
        follower->ResetTintMap();
      } else {
        framework::DebugLog::Warning(
            world(), "Could not change " + follower->sceneObject().name() + " - no alternative provided!");
      }
      return 0;

    case TintMapMethod::ChangeIntensity:
      // With timeToChange at 2, Run returns 2 if willWait is set; otherwise it returns 0 and the
      // list goes on during the fade.
      if (!isInstant && timeToChange > 0) {
        follower->SetIntensity(newIntensity, timeToChange);
        return willWait ? timeToChange : 0;
      }
      follower->SetIntensity(newIntensity, 0);
      return 0;
  }
  framework::WarnOutOfRange(*this, "tintMapMethod", static_cast<int>(tintMapMethod));
  isRunning = false;
  return 0;
}

void ActionTintMap::CheckContent(engine::ContentCheck& check) const {
  check.Parameter("tintFollowerParameterID", tintFollowerParameterID);
  check.Parameter("newTintMapParameterID", newTintMapParameterID);
}

}  // namespace tide
