/*
 * Starts an action-list asset on the persistent runner, optionally with one parameter's integer
 * slot replaced for that run.
 */
#include "framework/actions/run_action_list_asset.h"

#include "framework/actions/action_list_asset.h"
#include "framework/actions/action_list_runner.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

void RunActionListAsset(engine::World& world, std::shared_ptr<ActionListAsset> asset, int parameterID, int value) {
  if (!asset) return;
  auto& runner = PersistentServices::Get(world).runner();
  if (parameterID < 0) {
    runner.Run(std::move(asset));
    return;
  }
  // Works on a copy, so the asset's own parameters keep their values.
  ParameterList parameters = asset->parameters;
  // An unknown ID is ignored and the list still runs.
  if (ActionParameter* parameter = GetParameter(parameters, parameterID)) parameter->intValue = value;
  runner.Run(std::move(asset), std::move(parameters));
}

}  // namespace tide::framework
