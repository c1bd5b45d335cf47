#pragma once

#include <string>

#include "framework/actions/action_step.h"

namespace tide {

// Unlocks a store achievement. Each run makes sure the Steam manager exists; with no store
// client initialised in this build it then ends at once.
class ActionUnlockAchievement : public framework::ActionStep {
 public:
  std::string AchievementID;

  ActionUnlockAchievement();

  float Run() override;
};

}  // namespace tide
