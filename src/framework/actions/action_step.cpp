#include "framework/actions/action_step.h"

#include "engine/world.h"
#include "framework/actions/action_list.h"

namespace tide::framework {

NextStep NextStep::Run(ActionList& other) {
  NextStep next{Outcome::RunList};
  next.list = engine::Handle<ActionList>(other);
  return next;
}

NextStep NextStep::Run(std::shared_ptr<ActionListAsset> other) {
  NextStep next{Outcome::RunList};
  next.asset = std::move(other);
  return next;
}

engine::World& ActionStep::world() const { return world_ ? *world_ : *engine::World::Current(); }

}  // namespace tide::framework
