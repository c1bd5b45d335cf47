/*
 * Starts, skips and checks action lists. A placed list does not track its own progress: it hands
 * itself to the world's shared runner, which does. The content check reads the steps without
 * running them.
 */
#include "framework/actions/action_list.h"

#include "framework/actions/action_list_runner.h"
#include "framework/actions/check_step.h"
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

void ActionList::Interact() { PersistentServices::Get(world()).runner().Run(*this); }

// A run under way keeps its place, so one at step 3 skips from 3 on; Run would restart it from
// step 0.
void ActionList::Skip() {
  ActionListRunner& runner = PersistentServices::Get(world()).runner();
  if (runner.IsRunning(*this)) {
    runner.Skip(*this);
  } else {
    runner.Run(*this, true);
  }
}

bool ActionList::IsRunning() const { return PersistentServices::Get(world()).runner().IsRunning(*this); }

namespace {

// The runner follows skipTo only for a Skip outcome, so an index left under another outcome goes
// unchecked.
void CheckOutcome(const engine::ContentCheck& step, std::string_view field, const NextStep& next) {
  if (next.outcome == NextStep::Outcome::Skip) step.StepIndex(std::string(field) + "/skipTo", next.skipTo);
}

}  // namespace

void ActionListContent::CheckContent(engine::ContentCheck& check) const {
  std::vector<int> ids;
  for (const ActionParameter& parameter : parameters) ids.push_back(parameter.ID);
  const engine::ContentCheck list = check.InList(actions.size(), std::move(ids)).Within("actions");
  for (size_t i = 0; i < actions.size(); ++i) {
    const ActionStep& step = *actions[i];
    const engine::ContentCheck at = list.Within(i);
    CheckOutcome(at, "endAction", step.endAction);
    if (const auto* two = dynamic_cast<const CheckStep*>(&step)) {
      CheckOutcome(at, "ifTrue", two->ifTrue);
      CheckOutcome(at, "ifFalse", two->ifFalse);
    }
    // Through the reference, typeid gives the step's derived class, which the base pointer's type
    // does not tell.
    at.Item(&step, typeid(step));
  }
}

}  // namespace tide::framework
