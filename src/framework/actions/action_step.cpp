/*
 * Builds the records that tell the runner what follows a step, and guards a step's access to its
 * world.
 */
#include "framework/actions/action_step.h"

#include <stdexcept>

#include "engine/content/fields.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_asset.h"

namespace tide::framework {

void NextStep::Fields(engine::FieldVisitor& v) {
  v("outcome", outcome, {"Continue", "Stop", "Skip", "RunList"});
  v("skipTo", skipTo);
  v("list", list);
  v("asset", asset);
}

NextStep NextStep::Run(ActionList& other) {
  // The other members keep their defaults, so just one of list and asset is set.
  NextStep next{Outcome::RunList};
  next.list = engine::Handle<ActionList>(other);
  return next;
}

NextStep NextStep::Run(std::shared_ptr<ActionListAsset> other) {
  NextStep next{Outcome::RunList};
  next.asset = std::move(other);
  return next;
}

engine::World& ActionStep::world() const {
  // Steps can call this without a null check, because the runner turns the exception into a log
  // line.
  if (!world_) throw std::logic_error("The action step has no world: no action list has run it");
  return *world_;
}

}  // namespace tide::framework
