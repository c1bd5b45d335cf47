#pragma once

#include <string>
#include <string_view>

#include "actions/store/stats_and_achievements.h"
#include "actions/store/store_secret.h"
#include "engine/component.h"
#include "engine/object.h"

namespace tide {

// The GOG Galaxy edition's manager. One live instance at a time, kept across scene loads; it
// exists only where a scene places it. No Galaxy client is present in this build, so it never
// signs in or initialises. Its client ID and secret come from the store settings when it is
// made; they are never logged, shown or sent.
class GalaxyManager : public engine::Component {
 public:
  // The client ID and secret come from the store settings as the manager is made, never from
  // content, which would hold the secret in the clear.
  static constexpr std::string_view kTypeName = "GalaxyManager";
  template <class V>
  void Fields(V&) {}

  static engine::Handle<GalaxyManager> Instance;
  static bool StatsObjectInitialized;

  std::string clientID;
  StoreSecret clientSecret;
  engine::Handle<tide::StatsAndAchievements> StatsAndAchievements;

  void Init() {}
  void SignIn() {}
  bool IsSignedIn(bool silent = false) const {
    (void)silent;
    return false;
  }
  void StartStatsAndAchievements();
  void ShutdownStatsAndAchievements();
  void ShutdownAllFeatureClasses() { ShutdownStatsAndAchievements(); }
  bool GalaxyFullyInitialized() const { return galaxyFullyInitialized; }

 protected:
  void OnCreated() override;
  void OnDisabled() override { ShutdownStatsAndAchievements(); }
  void OnDestroyed() override;

 private:
  bool galaxyFullyInitialized = false;
};

}  // namespace tide
