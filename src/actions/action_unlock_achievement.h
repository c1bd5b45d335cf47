#pragma once

#include <string>
#include <string_view>

#include "framework/actions/action_step.h"

namespace tide {

// Unlocks a store achievement. Each run makes sure the Steam manager exists; with no store
// client initialised in this build it then ends at once.
class ActionUnlockAchievement : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ActionUnlockAchievement";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("AchievementID", AchievementID);
  }

  std::string AchievementID;

  ActionUnlockAchievement();

  float Run() override;
};

}  // namespace tide
