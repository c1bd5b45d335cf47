#pragma once

#include <functional>

#include "framework/services/host_services.h"

namespace tide::engine {
class World;
}

namespace tide {

// The framework's host, served by the publisher facade: its volumes are the host volumes, its
// volume handler is the facade's volume callback and a load is reported as the "play" event.
class OrvanaHostServices : public framework::HostServices {
 public:
  float MusicVolume() override;
  void MusicVolume(float volume) override;
  float SoundFxVolume() override;
  void SoundFxVolume(float volume) override;
  void InstallVolumeHandler(std::function<void(float)> handler) override;
  void ReportLoad() override;
};

// Binds the facade to this world and makes it the framework's host there. Call once, before the
// first scene loads.
void InstallOrvanaHostServices(engine::World& world);

}  // namespace tide
