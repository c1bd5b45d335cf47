#pragma once

#include <memory>

namespace tide::engine {
class World;
}

namespace tide::framework {

class ActionListAsset;

// Runs an action-list asset on the framework's runner. With a parameter ID of 0 or more, that
// parameter of the run gets `value` first; -1 sets none.
void RunActionListAsset(engine::World& world, std::shared_ptr<ActionListAsset> asset, int parameterID = -1,
                        int value = 0);

}  // namespace tide::framework
