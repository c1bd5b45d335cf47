/*
 * Fronts the shared runner, which keeps the run state, so a list can be asked to start, skip or
 * report at any time.
 */
#include "framework/actions/action_list.h"

#include "framework/actions/action_list_runner.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

ActionParameter& ActionListContent::AddParameter(int id, ParameterType type, std::string label) {
  ActionParameter p;
  p.ID = id;
  p.parameterType = type;
  p.label = std::move(label);
  parameters.push_back(std::move(p));
  return parameters.back();
}

// A run of this list already under way is stopped and replaced.
void ActionList::Interact() { PersistentServices::Get(world()).runner().Run(*this); }

void ActionList::Skip() {
  ActionListRunner& runner = PersistentServices::Get(world()).runner();
  if (runner.IsRunning(*this)) {
    // Only marks the run; it goes on from its current step.
    runner.Skip(*this);
  } else {
    runner.Run(*this, true);
  }
}

bool ActionList::IsRunning() const { return PersistentServices::Get(world()).runner().IsRunning(*this); }

}  // namespace tide::framework
