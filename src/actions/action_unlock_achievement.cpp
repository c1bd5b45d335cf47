/*
 * Handles one achievement ID for two stores in turn, Steam first and then GOG Galaxy. Each half
 * has its own guard and its own catch, so an exception derived from std::exception in the Steam
 * half does not keep the Galaxy half from running.
 */
#include "actions/action_unlock_achievement.h"

#include <exception>
#include <stdexcept>

#include "actions/store/galaxy_manager.h"
#include "actions/store/steam_manager.h"
#include "engine/log.h"
#include "engine/world.h"

namespace tide {

ActionUnlockAchievement::ActionUnlockAchievement() {
  isDisplayed = true;
  category = framework::ActionCategory::Custom;
  title = "Unlock Steam Achievement.";
  description = "Unlocks a steam Achievement.";
}

float ActionUnlockAchievement::Run() {
  engine::Log& log = world().log();
  // The manager is asked before the ID is tested, so the Steam manager is created even when the ID
  // is empty.
  if (SteamManager::Initialized(world()) && !AchievementID.empty()) {
    try {
      // Where a Steam client would unlock the achievement.
      log.Error("SetAchievement " + AchievementID);
    } catch (const std::exception& e) {
      log.Error(std::string("Error while setting Steam achievements... ") + e.what());
    }
  }
  if (!GalaxyManager::StatsObjectInitialized) return 0;
  if (AchievementID.empty()) return 0;
  try {
    GalaxyManager* galaxy = GalaxyManager::Instance.get();
    StatsAndAchievements* stats = galaxy ? galaxy->StatsAndAchievements.get() : nullptr;
    // The throw is caught just below, so a missing manager or stats component ends as a log line
    // and the step still returns 0.
    if (!stats) throw std::runtime_error("no GalaxyManager with its stats is registered");
    stats->SetAchievement(AchievementID);
  } catch (const std::exception& e) {
    log.Error(std::string("Error while setting GOG achievements... ") + e.what());
  }
  return 0;
}

}  // namespace tide
