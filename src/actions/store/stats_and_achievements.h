#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace tide {

// GOG Galaxy's stats and achievements. No store client is present in this build: every
// operation only logs what it was asked (engine log, info) and gives a fixed answer.
class StatsAndAchievements : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "StatsAndAchievements";
  template <class V>
  void Fields(V&) {}

  void RequestUserStatsAndAchievements() {}
  void SetAchievement(const std::string& apiKey);
  bool GetAchievement(const std::string& apiKey);
  std::string GetAchievementName(const std::string& apiKey);
  void SetStatFloat(const std::string& apiKey, float statValue);
  void SetStatInt(const std::string& apiKey, int statValue);
  float GetStatFloat(const std::string& apiKey);
  int GetStatInt(const std::string& apiKey);
  void ResetStatsAndAchievements() {}
};

}  // namespace tide
