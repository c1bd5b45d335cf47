#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace tide::engine {
class World;
}

namespace tide {

// The Steam edition's manager. One live instance at a time, kept across scene loads; made on
// demand. No Steam client is present in this build, so it never becomes initialised.
class SteamManager : public engine::Component {
 public:
  // m_bInitialized is the store client's state, not a setting.
  static constexpr std::string_view kTypeName = "SteamManager";
  template <class V>
  void Fields(V&) {}

  static constexpr const char* kObjectName = "SteamManager";

  // The registered instance; a new object "SteamManager" with one when there is none.
  static SteamManager& Instance(engine::World& world);
  // Whether the store client is initialised (reading it makes the instance when needed).
  static bool Initialized(engine::World& world) { return Instance(world).m_bInitialized; }

  bool m_bInitialized = false;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  static engine::Handle<SteamManager> s_instance;
  static SteamManager* registered();
};

}  // namespace tide
