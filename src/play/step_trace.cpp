#include "play/step_trace.h"

#include <fmt/format.h>

#include "actions/action_unlock_achievement.h"
#include "framework/actions/action_list_runner.h"
#include "framework/services/persistent_services.h"
#include "play/trace.h"

namespace tide::play {

void TraceSteps(engine::World& world, Trace& trace) {
  // The trace outlives the world, and with it the runner that holds this.
  framework::PersistentServices::Get(world).runner().stepObserver = [&trace](const framework::ActionStep& step) {
    if (const auto* achievement = dynamic_cast<const ActionUnlockAchievement*>(&step))
      trace.Add(Source::Store, fmt::format("achievement \"{}\": no store client is present, so none is unlocked",
                                           achievement->AchievementID));
  };
}

}  // namespace tide::play
