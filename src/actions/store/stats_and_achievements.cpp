/*
 * Each method here writes one log line with the key it was given and stores nothing, so a value
 * that was set does not come back from a later get.
 */
#include "actions/store/stats_and_achievements.h"

#include "engine/log.h"
#include "engine/world.h"

namespace tide {

void StatsAndAchievements::SetAchievement(const std::string& apiKey) {
  world().log().Info("Trying to unlock achievement " + apiKey);
}

bool StatsAndAchievements::GetAchievement(const std::string& apiKey) {
  world().log().Info("Trying to get achievement status for " + apiKey);
  // False does not mean the achievement is locked: the answer is the same straight after
  // SetAchievement with that key.
  return false;
}

std::string StatsAndAchievements::GetAchievementName(const std::string& apiKey) {
  world().log().Info("Trying to get achievement name " + apiKey);
  return {};
}

// The value has no parameter name because it is not used; the log line shows only the key.
void StatsAndAchievements::SetStatFloat(const std::string& apiKey, float) {
  world().log().Info("Setting stat " + apiKey);
}

void StatsAndAchievements::SetStatInt(const std::string& apiKey, int) { world().log().Info("Setting stat " + apiKey); }

float StatsAndAchievements::GetStatFloat(const std::string& apiKey) {
  world().log().Info("Getting stat " + apiKey);
  return 0;
}

int StatsAndAchievements::GetStatInt(const std::string& apiKey) {
  world().log().Info("Getting stat " + apiKey);
  return 0;
}

}  // namespace tide
