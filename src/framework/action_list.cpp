/*
 * Passes a list's start, skip and running query to the runner held by the persistent services, and
 * keeps no record of the run itself.
 */
#include "framework/action_list.h"

#include "framework/action_list_runner.h"
#include "framework/persistent_services.h"

namespace tide::framework {

ActionParameter& ActionListContent::AddParameter(int id, ParameterType type, std::string label) {
  ActionParameter p;
  p.ID = id;
  p.parameterType = type;
  p.label = std::move(label);
  parameters.push_back(std::move(p));
  return parameters.back();
}

void ActionList::Interact() { PersistentServices::Get(world()).runner().Run(*this); }

void ActionList::Skip() {
  ActionListRunner& runner = PersistentServices::Get(world()).runner();
  if (runner.IsRunning(*this)) {
    runner.Skip(*this);
  } else {
    // An idle list is started in skip mode, not ignored.
    runner.Run(*this, true);
  }
}

bool ActionList::IsRunning() const { return PersistentServices::Get(world()).runner().IsRunning(*this); }

void Hotspot::Use() {
  // Using a hotspot with no list does nothing.
  if (ActionList* list = useList.get()) list->Interact();
}

}  // namespace tide::framework
